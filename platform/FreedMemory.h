#pragma once
// How the C library treats memory a piece of work frees.

namespace platform {

// Asks the allocator to keep freed memory for the next piece of work instead
// of handing it back to the system at once. A batch frees each file's few
// megabytes of series and splines and takes them again for the next file:
// handed back, every file pays again for fresh zeroed pages and the workers
// queue on the process's memory map to grow and shrink their heaps (a quarter
// of a batch's processor time on 60 s trials). For the whole process; a
// second call does nothing more.
void KeepFreedMemoryForReuse();

}  // namespace platform
