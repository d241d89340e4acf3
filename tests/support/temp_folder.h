#pragma once
// Temporary folders for tests: a fresh folder removed with everything in it at
// the end, and the same folder serving as the private storage root meanwhile.
#include <string>
#include <vector>

namespace testsupport {

class TempFolder {
  public:
    // A new folder under the system's temporary folder, named prefix-XXXXXX.
    explicit TempFolder(const std::string& prefix = "ho-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Without a trailing slash; empty when the folder could not be made.
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // File names in the folder, sorted.
    std::vector<std::string> list() const;

  private:
    std::string path_;
};

// A fresh folder that is the storage root while alive; the old root comes
// back, and the folder goes, at the end.
class TempStorage {
  public:
    explicit TempStorage(const std::string& prefix = "ho-storage");
    ~TempStorage();
    TempStorage(const TempStorage&) = delete;
    TempStorage& operator=(const TempStorage&) = delete;

    // With a trailing slash, as storage roots are written.
    const std::string& path() const { return root_; }

  private:
    TempFolder folder_;
    std::string root_;
    std::string oldRoot_;
};

}  // namespace testsupport
