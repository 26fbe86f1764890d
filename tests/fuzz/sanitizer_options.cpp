// The sanitizer's settings for every fuzzer, linked into each.
//
// The sanitizer keeps freed memory from reuse for a while, to catch a use
// after free. Its usual 256 MB hands every new allocation out cold: a reader
// target's input builds a dozen readers with 64 KiB buffers, a letter run a
// screen and its lists. 16 MB still holds the last thousands of blocks, and
// a run's own blocks are freed within it.
//
// Each allocation records the stack that made it, for a report of a use
// after free; two frames instead of thirty save a tenth of a letter run.
// To see the whole stacks of a finding, run it again with
// ASAN_OPTIONS=malloc_context_size=30, which overrides these.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16:malloc_context_size=2";
}
