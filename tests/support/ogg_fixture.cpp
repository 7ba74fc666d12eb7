// Test fixtures: short OGG Vorbis tracks written on the fly with libvorbisenc.
#include "tests/support/ogg_fixture.hpp"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>

#include <unistd.h>

namespace pelvanis::testing {

namespace {

void writePages(ogg_stream_state& os, std::FILE* f, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
    std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f);
    std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f);
  }
}

}  // namespace

bool writeToneOgg(const std::string& path, double seconds, double frequency, int channels,
                  float amplitude) {
  constexpr long kRate = 44100;
  const long total = std::lround(seconds * kRate);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;

  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, kRate, 0.2f) != 0) {
    vorbis_info_clear(&vi);
    std::fclose(f);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);

  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  writePages(os, f, true);

  constexpr long kBlock = 1024;
  long done = 0;
  bool eos = false;
  while (!eos) {
    const long n = std::min(kBlock, total - done);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(done + i) / kRate;
        const float s = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * t));
        for (int c = 0; c < channels; ++c) buffer[c][i] = s;
      }
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      done += n;
    } else {
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        writePages(os, f, false);
        if (packet.e_o_s) eos = true;
      }
    }
  }
  writePages(os, f, true);

  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return std::fclose(f) == 0;
}

namespace {

// CTest runs test cases as parallel processes: each process writes its fixtures in a folder of
// its own, and removes them when it exits.
const std::filesystem::path& processFixtureDir() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path d = std::filesystem::path(PELVANIS_TEST_BINARY_DIR) / "fixtures" /
                              ("p" + std::to_string(::getpid()));
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(processFixtureDir(), ec);
    });
    return d;
  }();
  return dir;
}

}  // namespace

std::string makeTrackFolder(const std::string& name, const std::map<int, double>& lengths) {
  namespace fs = std::filesystem;
  const fs::path dir = processFixtureDir() / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& [track, seconds] : lengths) {
    char file[32];
    std::snprintf(file, sizeof file, "track%02d.ogg", track);
    if (!writeToneOgg((dir / file).string(), seconds)) std::abort();
  }
  return dir.string();
}

}  // namespace pelvanis::testing
