// Counts heap allocations made by this test program, so a test can prove a loop allocates nothing.
#pragma once
#include <cstddef>

namespace test_support {

// Allocations (operator new of any form) since the program started.
size_t allocation_count();

}  // namespace test_support
