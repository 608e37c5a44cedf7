#pragma once

// A stand-in for the global operator new and delete, for tests of what
// running out of memory at a given allocation does: while allocationSeam::left
// is not negative, that many allocations succeed and every one after them
// fails, as when memory has run out (the nothrow forms give null), and made
// counts those that succeed. It defines the functions itself, so exactly one
// source of a program includes it. Allocations of the C library (malloc
// itself, iconv) are not counted.

#include <climits>
#include <cstdlib>
#include <new>

namespace allocationSeam {

inline long left = -1;
// The allocations counted since left was last set.
inline long made = 0;

inline bool fails()
{
    if (left < 0)
        return false;
    if (left == 0)
        return true;
    --left;
    ++made;
    return false;
}

// Runs f with limit allocations left, then without a limit again; what f
// raises passes on.
template <class F>
void withAllocations(long limit, F&& f)
{
    struct Lifted {
        ~Lifted() { left = -1; }
    } lifted;
    made = 0;
    left = limit;
    f();
}

// The allocations f makes, none of them failing.
template <class F>
long allocationsOf(F&& f)
{
    withAllocations(LONG_MAX, f);
    return made;
}

} // namespace allocationSeam

void* operator new(std::size_t size)
{
    if (allocationSeam::fails())
        throw std::bad_alloc();
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) { return ::operator new(size); }

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (allocationSeam::fails())
        return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
