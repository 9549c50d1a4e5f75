// Counts C++ heap allocations between start and stop, through this test
// program's global operator new (a program that uses it gets the counting
// operators linked in). Allocations by C libraries (the GL driver) do not show.
#pragma once

class AllocationCounter {
public:
    AllocationCounter() { start(); }
    ~AllocationCounter() { stop(); }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    void start();
    long stop();  // allocations since start
    long count() const;
};
