#pragma once

// Whether this test binary runs under AddressSanitizer: GCC tells it by a macro, clang by a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define TESSAR_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSAR_TEST_ASAN 1
#endif
#endif
#ifndef TESSAR_TEST_ASAN
#define TESSAR_TEST_ASAN 0
#endif
