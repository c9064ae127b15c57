#pragma once

namespace testsupport {

// Whether the tests run under AddressSanitizer, whose allocator and shadow memory need address
// space and data segment that a memory limit would starve.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

// The exit code of a sanitizer's report (cmake/SanitizerOptions.cpp).
inline constexpr int kSanitizerReportExit = 86;

}  // namespace testsupport
