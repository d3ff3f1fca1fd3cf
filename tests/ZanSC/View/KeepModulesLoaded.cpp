// The view's tests keep every module that the OpenGL driver loads until the process ends. Unloaded, a driver leaves
// memory that the leak checker cannot name, and thread-local storage that it stumbles over when it looks for roots.
// This program's own definition takes the place of the C library's for every module, since the program exports its
// symbols.
extern "C" int dlclose(void*) {
    return 0;
}
