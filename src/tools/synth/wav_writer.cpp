/*
 * Builds a whole WAV file in memory, the header first and then the samples interleaved frame by
 * frame, and writes it in one go.
 */
#include "tools/synth/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

namespace synth {
namespace {

constexpr std::size_t BYTES_PER_SAMPLE = 2;
constexpr std::size_t FORMAT_CHUNK_SIZE = 16;
constexpr std::size_t PCM_FORMAT = 1;
/// Between the file's size field and its first sample.
constexpr std::size_t HEADER_SIZE = 36;

// Lowest byte first, dropping what lies above `size` bytes; this also stores negative samples
// correctly in two's complement.
void AppendLittleEndian(std::string& bytes, std::size_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
}

std::string Header(std::size_t channelCount, std::size_t frameCount) {
    const std::size_t frameSize = channelCount * BYTES_PER_SAMPLE;
    std::string bytes = "RIFF";
    // The 36 bytes are "WAVE" (4), the format chunk with its heading (8 + 16) and the heading of
    // the data (8).
    AppendLittleEndian(bytes, HEADER_SIZE + frameCount * frameSize, 4);
    bytes += "WAVEfmt ";
    AppendLittleEndian(bytes, FORMAT_CHUNK_SIZE, 4);
    AppendLittleEndian(bytes, PCM_FORMAT, 2);
    AppendLittleEndian(bytes, channelCount, 2);
    AppendLittleEndian(bytes, SAMPLE_RATE, 4);
    AppendLittleEndian(bytes, SAMPLE_RATE * frameSize, 4);
    AppendLittleEndian(bytes, frameSize, 2);
    AppendLittleEndian(bytes, 8 * BYTES_PER_SAMPLE, 2);
    bytes += "data";
    AppendLittleEndian(bytes, frameCount * frameSize, 4);
    return bytes;
}

}  // namespace

void WriteWav(const std::filesystem::path& path, const std::vector<Samples>& channels) {
    // Needs at least one channel; the first one's length is used for all.
    const std::size_t frameCount = channels.front().size();
    std::string bytes = Header(channels.size(), frameCount);
    for (std::size_t frame = 0; frame < frameCount; ++frame) {
        for (const Samples& samples : channels) {
            // Clamped before scaling, as a louder sample would wrap round to the opposite sign.
            const long sample = std::lround(std::clamp(samples[frame], -1.0f, 1.0f) * INT16_MAX);
            AppendLittleEndian(bytes, static_cast<std::size_t>(sample), BYTES_PER_SAMPLE);
        }
    }
    std::ofstream file(path, std::ios::binary);
    // Flushing inside the test reveals a failed write here; the destructor would swallow it.
    if (!(file << bytes << std::flush)) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace synth
