// Leaks inside system libraries that the window brings in, which the leak checker of sanitizer
// builds would otherwise report at every exit: the D-Bus connection SDL opens for the desktop, and
// the GL driver that Mesa loads and unloads. Our own code gets no suppression.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
