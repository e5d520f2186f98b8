// PNG files in and out: RGBA pixels, rows from the top.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace jr {

struct ImageFile {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width × height × 4, top row first

  /// Reads any image stb_image knows (PNG above all) as RGBA. False with `error` naming the
  /// file and the reason.
  static bool read(const std::filesystem::path& file, ImageFile& image, std::string& error);
  /// Writes the image as PNG. False with `error` naming the file.
  bool writePng(const std::filesystem::path& file, std::string& error) const;

  /// The pixel at (x, y) from the top-left corner, as r, g, b, a.
  const std::uint8_t* pixel(int x, int y) const { return &rgba[(y * width + x) * 4]; }
};

}  // namespace jr
