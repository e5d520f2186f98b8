// PNG reading and writing through stb_image and stb_image_write.
#include "app/window/ImageFile.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstring>

namespace jr {

bool ImageFile::read(const std::filesystem::path& file, ImageFile& image, std::string& error) {
  int w = 0, h = 0, channels = 0;
  // The 4 asks for RGBA whatever the file holds; channels receives the file's own count and is not
  // used further. On failure the caller's image stays unchanged.
  unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!data) {
    error = file.string() + ": cannot read the image (" + stbi_failure_reason() + ")";
    return false;
  }
  image.width = w;
  image.height = h;
  // The cast comes first so that the product is computed in size_t and not in int. The pixels are
  // copied before stb's buffer is freed.
  image.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return true;
}

bool ImageFile::writePng(const std::filesystem::path& file, std::string& error) const {
  // The buffer must match the size exactly, as stb reads width * height * 4 bytes from it: 24 for
  // a 2 by 3 image.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    error = file.string() + ": no picture to write";
    return false;
  }
  if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = file.string() + ": cannot write the PNG file";
    return false;
  }
  return true;
}

}  // namespace jr
