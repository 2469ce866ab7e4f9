#pragma once

// Qt is not built with ThreadSanitizer, so the ordering its own atomics and wait conditions provide (a connection
// published to another thread, QThread::wait) is invisible to the sanitizer. These calls state that ordering;
// they compile to nothing in every other build.

#if defined(__SANITIZE_THREAD__)
#define TESSAR_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TESSAR_TSAN 1
#endif
#endif

#ifdef TESSAR_TSAN
extern "C" void __tsan_acquire(void *addr);
extern "C" void __tsan_release(void *addr);
#endif

namespace TsanAnnotate {

inline void Release([[maybe_unused]] const void *addr)
{
#ifdef TESSAR_TSAN
    __tsan_release(const_cast<void *>(addr));
#endif
}

inline void Acquire([[maybe_unused]] const void *addr)
{
#ifdef TESSAR_TSAN
    __tsan_acquire(const_cast<void *>(addr));
#endif
}

} // namespace TsanAnnotate
