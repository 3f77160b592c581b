// Ogg Vorbis encoding for tests, by the book of libvorbisenc: headers, then analysis blocks
// page by page.
#include "support/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// Frames handed to the encoder per buffer; 2205 frames go in as 1024, 1024 and 157.
constexpr int BLOCK_FRAMES = 1024;

// pageout emits only full pages, while flush forces out whatever is buffered. The result is false
// on the first short write.
bool write_pages(ogg_stream_state& stream, FILE* out, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
    if (std::fwrite(page.header, 1, page.header_len, out) != static_cast<size_t>(page.header_len)) return false;
    if (std::fwrite(page.body, 1, page.body_len, out) != static_cast<size_t>(page.body_len)) return false;
  }
  return true;
}

}  // namespace

bool write_ogg(const std::string& path, const std::vector<int16_t>& samples, int channels, int rate) {
  std::error_code ec;
  // An error here is left in ec; a missing folder then shows up as the fopen failure just below.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;

  vorbis_info info;
  vorbis_info_init(&info);
  // VBR quality 0.5. On failure only the info and the file exist yet, so only they are released.
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.5f) != 0) {
    vorbis_info_clear(&info);
    std::fclose(out);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  ogg_packet header, header_comment, header_code;
  vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &header_comment);
  ogg_stream_packetin(&stream, &header_code);
  // Flushing right after the three headers makes the audio start on a fresh page, as libvorbis
  // streams expect.
  bool ok = write_pages(stream, out, true);

  const size_t frames = samples.size() / static_cast<size_t>(channels);
  size_t done = 0;
  bool ended = false, input_done = false;
  while (ok && !ended) {
    // n is the smaller of the frames left and BLOCK_FRAMES, and it reaches 0 once all input is in.
    const size_t n = frames - done < BLOCK_FRAMES ? frames - done : BLOCK_FRAMES;
    if (n == 0) {
      if (input_done) break;
      // vorbis_analysis_wrote with 0 marks the end of the input. input_done keeps it to a single
      // call, and the next n == 0 leaves the loop.
      vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
      input_done = true;
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) {
        // Interleaved 16-bit samples are split into one float buffer per channel and scaled to
        // [-1, 1) by 1/32768.
        for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(done + i) * channels + c] / 32768.0f;
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      done += n;
    }
    // Every block the encoder has ready is drained before more input is fed.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        ok = ok && write_pages(stream, out, false);
        // The packet flagged end-of-stream ends the outer loop once its pages have gone out.
        if (packet.e_o_s) ended = true;
      }
    }
  }
  // The last, partial page only comes out with a flush.
  ok = ok && write_pages(stream, out, true);
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  // A failed close also counts as a failed write.
  return std::fclose(out) == 0 && ok;
}

// Always stereo. The frequency climbs linearly from hz toward 2 × hz, and the phase is accumulated
// so the wave never jumps. The right channel runs at 1.5 times the left's phase.
std::vector<int16_t> sweep_tone(int frames, int rate, double hz, int amplitude) {
  std::vector<int16_t> samples(static_cast<size_t>(frames) * 2);
  double phase = 0;
  for (int i = 0; i < frames; ++i) {
    const double f = hz * (1.0 + static_cast<double>(i) / frames);
    phase += 2 * M_PI * f / rate;
    samples[2 * i] = static_cast<int16_t>(amplitude * std::sin(phase));
    samples[2 * i + 1] = static_cast<int16_t>(amplitude * std::sin(phase * 1.5));
  }
  return samples;
}

// 2205 frames at 44100 Hz is 0.05 seconds.
bool write_short_ogg(const std::string& path) { return write_ogg(path, sweep_tone(2205, 44100, 440, 8000), 2, 44100); }
