// Linked into every program of the sanitizer build (scripts/test-sanitize.sh): libraries are
// never unloaded. A library unloaded before exit, such as the Mesa driver that goes when the X
// display closes, takes its global variables with it, and LeakSanitizer then reports the
// blocks they pointed to as leaked from an "unknown module". Kept loaded, those blocks are
// still reachable and nothing is reported; a real leak still is.
extern "C" int dlclose(void*)
{
    return 0;
}
