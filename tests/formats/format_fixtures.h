// What the file tests share: a scratch folder per test, small file helpers and
// pictures and screen blocks that files give back exactly.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "formats/file_io.h"
#include "model/picture.h"

namespace glimmer::test {

class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "glimmer-formats-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }
    // Every name in the folder, so a test can see that nothing stray was left.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            out.push_back(entry.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    }

  private:
    std::string path_;
};

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadBytes(const std::string& path) {
    return ReadWholeFile(path, SIZE_MAX);  // outputs may be larger than any reader reads
}

// A picture in which every cell's pair is valid and each screen's paper and ink agree
// in brightness, so that attribute bytes give it back exactly.
Picture EncodablePicture(int h);
// The planes as an MG file keeps them: each cell with its top line's pair throughout.
Planes AsWritten(const Picture& p);

// A ZX screen block whose bytes say where they are: pixel byte k holds k's low byte
// mixed with the salt, attribute bytes are distinct and valid.
Bytes ScreenBlock(int salt);
// Screen `s` holds the screen block at `at` of `block`: its pixels, and each attribute
// byte's pair on all eight lines of its cell.
void ExpectScreenFromBlock(const Screen& s, const Bytes& block, std::size_t at);

}  // namespace glimmer::test
