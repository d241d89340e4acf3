// Linked into every executable of the ThreadSanitizer tree: its defaults, so a
// binary behaves the same however it is run (TSAN_OPTIONS still wins). The
// suppressions for races inside system libraries live in cmake/tsan.supp,
// which scripts/test passes; none of them names our code.

extern "C" {

const char* __tsan_default_options() {
    return "halt_on_error=1:second_deadlock_stack=1:report_signal_unsafe=0";
}
}
