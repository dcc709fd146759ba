// Storage for arrays of many megabytes, such as the stock of a group handed over unit by
// unit. Such an array is written through right after it is had, and the first touch of
// every small page is a trip into the kernel; on a virtual machine those trips cost more
// than the writing. A large block asks for huge pages, so one trip serves 512 small ones.
#pragma once
#include <cstddef>

// Uninitialised storage of `bytes` bytes, aligned for any type; nullptr when it cannot
// be had. Released only with release_large_block.
void* allocate_large_block(std::size_t bytes);
void release_large_block(void* block);
