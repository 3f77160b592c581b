// Ogg Vorbis encoding with libvorbisenc and decoding with libvorbisfile. The stream serial
// is fixed and nothing time-dependent goes into the file, so equal input gives equal bytes.
#include "sound_ogg.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>   // FILE, fopen, fwrite, snprintf, fprintf, rename, remove
#include <cstdlib>  // strtoll
#include <cstring>  // strncmp

namespace {
// One serial for every stream we write; players don't care, and it keeps files reproducible.
constexpr int STREAM_SERIAL = 0x4B564C4E;

// A page is its header followed by its body; false when either write comes up short.
bool write_page(FILE* out, const ogg_page& page) {
  return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), out) == static_cast<size_t>(page.header_len) &&
         std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), out) == static_cast<size_t>(page.body_len);
}

// Moves every finished packet into pages and writes them; returns false on a write error.
bool drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& stream, FILE* out) {
  ogg_packet packet;
  ogg_page page;
  // vorbis_analysis gets a null packet because packets are taken through the bitrate manager
  // instead; pageout hands back only full pages, so a partly filled page waits in the stream for a
  // later call or the final flush.
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
      ogg_stream_packetin(&stream, &packet);
      while (ogg_stream_pageout(&stream, &page))
        if (!write_page(out, page)) return false;
    }
  }
  return true;
}
}  // namespace

int32_t write_ogg(const char* path, const Pcm& pcm, float quality, int64_t loop_start) {
  char temporary[1100];
  std::snprintf(temporary, sizeof temporary, "%s.part", path);
  FILE* out = std::fopen(temporary, "wb");
  if (!out) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", temporary);
    return -1;
  }
  vorbis_info info;
  vorbis_info_init(&info);
  bool ok = vorbis_encode_init_vbr(&info, pcm.channels, SOUND_RATE, quality) == 0;
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  if (loop_start >= 0) {
    char value[32];
    std::snprintf(value, sizeof value, "%lld", static_cast<long long>(loop_start));
    vorbis_comment_add_tag(&comment, "LOOPSTART", value);
  }
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  if (ok) {
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_init(&stream, STREAM_SERIAL);
    ogg_packet id, comments, codebooks;
    // The three header packets are flushed onto their own pages before any audio, so the first
    // audio packet starts a fresh page, as Vorbis players expect.
    vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    while (ok && ogg_stream_flush(&stream, &page)) ok = write_page(out, page);
    const int64_t frames = pcm.frames();
    constexpr int64_t CHUNK = 4096;
    for (int64_t at = 0; ok && at < frames; at += CHUNK) {
      const int64_t n = frames - at < CHUNK ? frames - at : CHUNK;
      // Audio goes in chunks of up to 4096 frames, de-interleaved into the encoder's per-channel
      // buffers, and finished pages are written after every chunk so memory stays bounded for long
      // tracks.
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (int64_t i = 0; i < n; ++i)
        for (int32_t c = 0; c < pcm.channels; ++c) buffer[c][i] = pcm.samples[(at + i) * pcm.channels + c];
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      ok = drain(dsp, block, stream, out);
    }
    // Writing zero frames marks the end of the stream, which makes the encoder emit its last
    // blocks and the end-of-stream packet; the flush after it writes the final partial page.
    vorbis_analysis_wrote(&dsp, 0);
    ok = ok && drain(dsp, block, stream, out);
    while (ok && ogg_stream_flush(&stream, &page)) ok = write_page(out, page);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
  }
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  // fclose counts too, because buffered bytes can still fail to reach the disk when the file is
  // closed.
  ok = (std::fclose(out) == 0) && ok;
  // The finished file replaces path only by rename, so path never holds a half-written file; on
  // any failure the .part file is removed and path is left as it was.
  if (!ok || std::rename(temporary, path) != 0) {
    std::remove(temporary);
    std::fprintf(stderr, "assetgen: cannot encode %s\n", path);
    return -1;
  }
  return 1;
}

int32_t read_ogg(const char* path, Pcm& pcm, int64_t* loop_start, int32_t* rate) {
  OggVorbis_File file;
  if (ov_fopen(path, &file) != 0) return -1;
  const vorbis_info* info = ov_info(&file, -1);
  // pcm is replaced by an empty buffer with the stream's channel count; decoded samples are
  // appended below.
  pcm = make_pcm(info->channels, 0);
  if (rate) *rate = static_cast<int32_t>(info->rate);
  if (loop_start) {
    *loop_start = -1;
    const vorbis_comment* comment = ov_comment(&file, -1);
    // With several LOOPSTART comments the last one wins; a value strtoll cannot parse becomes 0.
    for (int i = 0; comment && i < comment->comments; ++i)
      if (std::strncmp(comment->user_comments[i], "LOOPSTART=", 10) == 0)
        *loop_start = std::strtoll(comment->user_comments[i] + 10, nullptr, 10);
  }
  const ogg_int64_t total = ov_pcm_total(&file, -1);
  if (total > 0) pcm.samples.reserve(static_cast<size_t>(total * info->channels));
  int section = 0;
  for (;;) {
    float** data = nullptr;
    // got counts frames per channel, at most 4096; a negative value is a decode error, and pcm
    // then keeps the samples read so far while -1 is returned. Zero means end of file.
    const long got = ov_read_float(&file, &data, 4096, &section);
    if (got < 0) {
      ov_clear(&file);
      return -1;
    }
    if (got == 0) break;
    // The decoder's planar output is interleaved again to match Pcm.
    for (long i = 0; i < got; ++i)
      for (int c = 0; c < info->channels; ++c) pcm.samples.push_back(data[c][i]);
  }
  ov_clear(&file);
  return 1;
}
