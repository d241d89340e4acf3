#pragma once
// An SQLite file layer over the default one whose writes can be made to fail
// as on a full disk, for store tests that cannot fill a real disk.
namespace reliability {

inline constexpr const char* kFaultyVfs = "faulty";

// Registers the layer (once; later calls do nothing).
void installFaultyVfs();
// While true, every write through the layer fails with "database or disk is full".
void setDiskFull(bool full);

}  // namespace reliability
