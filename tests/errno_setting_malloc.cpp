// A malloc that sets errno even when it succeeds, as POSIX allows any call that
// succeeds to do. Linked into a dynamically linked fem1d, it takes the place of the C
// library's malloc for the C++ runtime too, and shows whether a failed write is
// reported with the reason it failed, or with whatever errno a later allocation (the
// solver makes several) left behind.

#include <cerrno>
#include <cstddef>

// glibc's own allocator, which it exports for wrappers such as this one.
extern "C" void* __libc_malloc(std::size_t size); // NOLINT(bugprone-reserved-identifier)

extern "C" void* malloc(std::size_t size)
{
    void* const block = __libc_malloc(size);
    errno = ENOMEM;
    return block;
}
