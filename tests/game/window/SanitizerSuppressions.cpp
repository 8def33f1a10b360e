// The window's system libraries leak on their own at exit (the D-Bus connection SDL opens, the GL
// driver Mesa loads): the same suppressions as the game's executable. Our own code gets none.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libgallium\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
