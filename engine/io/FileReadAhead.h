#pragma once

#include <string>
#include <vector>

namespace engine {

// Brings the first block of each file into the system's file cache on a worker thread, in the
// order given, so a later small read of it on the game thread (a picture's header at start-up)
// finds it there instead of waiting on the disk: a header read of a file not in the cache held
// a loading frame for 20 to 70 ms. Nothing is kept; a missing file is passed over.
class FileReadAhead {
public:
    static void Queue(std::vector<std::string> files);
    // Until every file queued so far has been read (or passed over).
    static void Wait();
};

}  // namespace engine
