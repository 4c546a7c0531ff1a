// A folder of a test's own under the temporary folder (the test process's
// own, QtTestSession.h): empty as it is made, removed with what it holds
// when it goes.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace q::test {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // A path in which "@" stands for the folder: "@/tmp".
    std::filesystem::path At(const char* path) const {
        std::string s = path;
        if (const auto at = s.find('@'); at != std::string::npos) s.replace(at, 1, path_.string());
        return s;
    }

private:
    std::filesystem::path path_;
};

}  // namespace q::test
