# Sorts ThreadSanitizer reports: a report passes when the top frame of every
# access stack in it lies in an allowed library; any other report is printed.
function allowed(line) {
  return line ~ /\((libc\.so|libstdc\+\+\.so|ld-linux|libcpp-httplib\.so|swrast_dri\.so|libgallium|libLLVM|libGLX_mesa|libEGL_mesa|libglapi)/ \
      || line ~ / (tzset_internal|__tz_convert|__tzfile_read) /
}
function finish() {
  if (!inreport) return
  total++
  if (ours) { own++; print report > "/dev/stderr" }
  inreport = 0
}
/^WARNING: ThreadSanitizer/ { finish(); inreport = 1; ours = 0; report = ""; want = 0 }
inreport {
  report = report $0 "\n"
  if ($0 ~ /^  (Write|Read|Previous|Atomic|Mutex|Thread|Cycle|Interceptor|Call)/ || $0 ~ /^  [A-Z].* (by|of) /) {
    want = ($0 !~ /^  Location/ && $0 !~ /^  Mutex .* created/ && $0 !~ /^  Thread .* created/)
    next
  }
  if (want && $0 ~ /^    #[0-9]+ /) {
    if ($0 ~ /libsanitizer|libtsan\.so/) next
    if (!allowed($0)) ours = 1
    want = 0
  }
  if ($0 ~ /^SUMMARY: ThreadSanitizer/) finish()
}
END {
  finish()
  printf "ThreadSanitizer: %d reports, %d with their top frames in system libraries, %d in our code\n", total, total - own, own > "/dev/stderr"
  exit own > 0
}
