// The Ogg Vorbis writer: libvorbisenc's analysis loop, pages written to a file.
#include "tests/support/ogg_writer.hpp"

#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <system_error>

namespace pelvanis::testing {
namespace {

bool writePage(std::FILE* file, const ogg_page& page) {
  return std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file) ==
             static_cast<std::size_t>(page.header_len) &&
         std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file) ==
             static_cast<std::size_t>(page.body_len);
}

}  // namespace

bool writeOgg(const std::filesystem::path& path, const OggFormat& format, std::int64_t frames,
              const SampleSource& source) {
  const auto temporary = path.string() + ".tmp" + std::to_string(getpid());
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return false;

  vorbis_info info;
  vorbis_info_init(&info);
  bool ok = vorbis_encode_init_vbr(&info, format.channels, format.rate, format.quality) == 0;
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  ogg_page page;
  ogg_packet packet;
  if (ok) {
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    // A fixed serial number keeps the output identical from run to run.
    ogg_stream_init(&stream, 20240601);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ok && ogg_stream_flush(&stream, &page) != 0) ok = writePage(file, page);

    constexpr int kChunk = 4096;
    std::int64_t done = 0;
    bool finished = false;
    while (ok && !finished) {
      const int count = static_cast<int>(std::min<std::int64_t>(kChunk, frames - done));
      if (count > 0) {
        float** buffer = vorbis_analysis_buffer(&dsp, count);
        source(done, count, buffer);
        vorbis_analysis_wrote(&dsp, count);
        done += count;
      } else {
        // Marks the end of the stream; the last page then carries the exact length.
        vorbis_analysis_wrote(&dsp, 0);
        finished = true;
      }
      while (ok && vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (ok && vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
          ogg_stream_packetin(&stream, &packet);
          while (ok && ogg_stream_pageout(&stream, &page) != 0) ok = writePage(file, page);
        }
      }
    }
    while (ok && ogg_stream_flush(&stream, &page) != 0) ok = writePage(file, page);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
  }
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  ok = std::fclose(file) == 0 && ok;

  std::error_code error;
  if (ok) std::filesystem::rename(temporary, path, error);
  if (!ok || error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace pelvanis::testing
