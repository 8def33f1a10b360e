// Leaks inside the system libraries a GL window brings in (the D-Bus connection SDL opens, Mesa's
// driver), which the leak checker of sanitizer builds would report at exit. Our code gets none.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n";
}
