// Sound files through FFmpeg: raw sample data of PCM files for effects, and a
// decoder to 16-bit samples for the streamed music.
#ifndef CORTEX_SFXENGINE_AUDIOFILE_H
#define CORTEX_SFXENGINE_AUDIOFILE_H

#include <cstddef>
#include <cstdint>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct SwrContext;
struct AVPacket;
struct AVFrame;

constexpr uint32_t kAudioFormatLinearPCM = 0x6C70636D; // 'lpcm'
constexpr uint32_t kAudioFormatFlagIsFloat = 0x1;
constexpr uint32_t kAudioFormatFlagIsBigEndian = 0x2;
constexpr uint32_t kAudioFormatFlagIsSignedInteger = 0x4;

//! A file's sample format; a compressed format has a format id other than
//! 'lpcm' and no bits per channel.
struct AudioStreamBasicDescription
{
	double mSampleRate = 0;
	uint32_t mFormatID = 0;
	uint32_t mFormatFlags = 0;
	uint32_t mBytesPerPacket = 0;
	uint32_t mFramesPerPacket = 0;
	uint32_t mBytesPerFrame = 0;
	uint32_t mChannelsPerFrame = 0;
	uint32_t mBitsPerChannel = 0;
	uint32_t mReserved = 0;
};

//! Status of a path that cannot be made into a file address.
constexpr int kAudioFileBadPath = 3;

//! Prints a line about a sound file that cannot be used: an error the first time, then
//! only information, because an effect is loaded again each time it is played and fails
//! the same way each time.
void AudioFileFault(const char* format, ...) __attribute__((format(printf, 1, 2)));
//! Forgets the lines told, for a sound engine that starts again.
void ForgetAudioFileFaults();

//! An opened sound file. Every failing call prints its message and returns a non-zero status.
class AudioFile
{
public:
	AudioFile() = default;
	~AudioFile();
	AudioFile(const AudioFile&) = delete;
	AudioFile& operator=(const AudioFile&) = delete;

	//! Opens for reading; prints "Error opening file" with the path on failure.
	int Open(const char* path);
	void Close();
	bool IsOpen() const { return mFormat != nullptr; }

	//! The first audio stream's format.
	int GetDataFormat(AudioStreamBasicDescription& format) const;
	//! Reads the stored sample bytes of a PCM file, as they lie in the file; once per open.
	int ReadAllBytes(std::vector<uint8_t>& out);

private:
	friend class AudioDecoder;
	AVFormatContext* mFormat = nullptr;
	int mStream = -1;
};

//! Decodes one file to interleaved signed 16-bit samples at its own rate,
//! one channel for a mono file and two for anything wider.
class AudioDecoder
{
public:
	AudioDecoder() = default;
	~AudioDecoder();
	AudioDecoder(const AudioDecoder&) = delete;
	AudioDecoder& operator=(const AudioDecoder&) = delete;

	//! Opens and prepares the decoder; prints its failure and returns the status.
	int Open(const char* path);
	int SampleRate() const { return mRate; }
	int Channels() const { return mChannels; }
	//! Length in frames the container declares, 0 when it declares none.
	int64_t EstimatedFrames() const { return mEstimatedFrames; }
	//! Fills up to maxFrames frames; returns the frames written, 0 at the end, negative on failure.
	int Read(int16_t* out, int maxFrames);
	//! Back to the first sample.
	int Rewind();
	//! Lets go of the file and the decoder's state; reads fail from then on, the rate and
	//! channels stay as they were.
	void Close();
	bool IsOpen() const { return mCodec != nullptr; }

private:
	int DecodeMore();

	AudioFile mFile;
	AVCodecContext* mCodec = nullptr;
	SwrContext* mSwr = nullptr;
	AVPacket* mPacket = nullptr;
	AVFrame* mFrame = nullptr;
	int mRate = 0;
	int mChannels = 0;
	int64_t mEstimatedFrames = 0;
	bool mEnd = false;
	//! The stream's declared length, 0 when unknown, and the frames handed out so far:
	//! a compressed track is decoded in whole packets, and the padding past the
	//! declared end would be a gap at every turn of a loop.
	int64_t mLimitFrames = 0;
	int64_t mDelivered = 0;
	//! Time stamp of the stream's first packet: encoder priming may lie before the
	//! stream's start, and a rewind that skipped it would decode a fade-in.
	int64_t mFirstPts;
	bool mFirstPtsKnown = false;
	//! Decoded frames not yet handed out, and the read position in them.
	std::vector<int16_t> mPending;
	size_t mPendingPos = 0;
};

#endif
