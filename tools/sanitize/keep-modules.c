/* Preloaded into sanitizer runs only: modules are never unloaded, so when LeakSanitizer
   reports at exit it can still name the GL driver's libraries, and lsan.supp can match them. */
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
