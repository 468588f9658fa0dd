/*
 * Reads sound files through FFmpeg in two ways: AudioFile hands out the stored bytes of one audio
 * stream, and AudioDecoder turns that stream's packets into 16-bit samples. The decoder owns an
 * AudioFile and reads packets straight from its format context. Read empties mPending and calls
 * DecodeMore when it is used up; Rewind throws the decoded samples away and seeks back. A decoder
 * has to be opened with success before either is called. Failures to open are reported through
 * AudioFileFault as well as by the returned status.
 */
#include "SfxEngine/AudioFile.h"
#include "CDataFileCheck.h"

#include "Utility/Log.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace
{
	// Effects are short; a file claiming more than this is damaged, not a sound to hold in memory.
	constexpr size_t kMaxEffectBytes = 64u << 20;

	//! The fault lines told since the sound engine started.
	std::set<std::string> sFaultsTold;

	// One PCM codec's sample width and format flags. GetDataFormat takes a codec that is not in
	// the table for a compressed one.
	struct PcmCodec
	{
		AVCodecID id;
		uint32_t bits;
		uint32_t flags;
	};

	const PcmCodec kPcmCodecs[] = {
		{AV_CODEC_ID_PCM_U8, 8, 0},
		{AV_CODEC_ID_PCM_S8, 8, kAudioFormatFlagIsSignedInteger},
		{AV_CODEC_ID_PCM_S16LE, 16, kAudioFormatFlagIsSignedInteger},
		{AV_CODEC_ID_PCM_S16BE, 16, kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsBigEndian},
		{AV_CODEC_ID_PCM_S24LE, 24, kAudioFormatFlagIsSignedInteger},
		{AV_CODEC_ID_PCM_S24BE, 24, kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsBigEndian},
		{AV_CODEC_ID_PCM_S32LE, 32, kAudioFormatFlagIsSignedInteger},
		{AV_CODEC_ID_PCM_S32BE, 32, kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsBigEndian},
		{AV_CODEC_ID_PCM_F32LE, 32, kAudioFormatFlagIsFloat},
		{AV_CODEC_ID_PCM_F32BE, 32, kAudioFormatFlagIsFloat | kAudioFormatFlagIsBigEndian},
		{AV_CODEC_ID_PCM_F64LE, 64, kAudioFormatFlagIsFloat},
		{AV_CODEC_ID_PCM_F64BE, 64, kAudioFormatFlagIsFloat | kAudioFormatFlagIsBigEndian},
	};
}

// Formats twice: the first pass only measures, on a copy because vsnprintf uses up the list it is
// given, and the second fills the string. The finished text is the key in sFaultsTold, so the same
// fault with another path is told as an error again.
void AudioFileFault(const char* format, ...)
{
	va_list args;
	va_start(args, format);
	va_list copy;
	va_copy(copy, args);
	const int n = std::vsnprintf(nullptr, 0, format, copy);
	va_end(copy);
	std::string line(n > 0 ? static_cast<size_t>(n) : 0, '\0');
	if (n > 0)
		std::vsnprintf(&line[0], line.size() + 1, format, args);
	va_end(args);
	const bool first = sFaultsTold.insert(line).second;
	Logging::Write(LogCat::Sound, first ? Logging::Level::Error : Logging::Level::Info, line.c_str());
}

void ForgetAudioFileFaults()
{
	sFaultsTold.clear();
}

AudioFile::~AudioFile()
{
	Close();
}

int AudioFile::Open(const char* path)
{
	// The object can be opened again: the file it held is let go first, even when the new path
	// turns out to be unusable.
	Close();
	if (!path || !*path)
	{
		AudioFileFault("%s-%s: %d\n", "Error opening file", path ? path : "(null)", kAudioFileBadPath);
		return kAudioFileBadPath;
	}
	// Looked at before the reader opens it: a FIFO would hold it waiting for a writer.
	if (const char* why = irr::io::whyNotADataFile(path))
	{
		AudioFileFault("%s: %s\n", why, path);
		return AVERROR(EINVAL);
	}
	// An explicit file address: a name with a colon is never taken for a protocol,
	// and a container cannot send the reader to another protocol.
	const std::string url = std::string("file:") + path;
	AVDictionary* options = nullptr;
	av_dict_set(&options, "protocol_whitelist", "file", 0);
	int status = avformat_open_input(&mFormat, url.c_str(), nullptr, &options);
	av_dict_free(&options);
	if (status < 0)
	{
		mFormat = nullptr;
		AudioFileFault("%s-%s: %d\n", "Error opening file", path, status);
		return status;
	}
	// FFmpeg chooses the audio stream; a file without one gives a negative status here, and the
	// file just opened is closed again.
	mStream = av_find_best_stream(mFormat, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
	if (mStream < 0)
	{
		status = mStream;
		AudioFileFault("%s-%s: %d\n", "Error opening file", path, status);
		Close();
		return status;
	}
	return 0;
}

void AudioFile::Close()
{
	if (mFormat)
		avformat_close_input(&mFormat);
	mFormat = nullptr;
	mStream = -1;
}

int AudioFile::GetDataFormat(AudioStreamBasicDescription& format) const
{
	format = AudioStreamBasicDescription();
	if (!mFormat)
		return AVERROR(EINVAL);
	const AVCodecParameters* par = mFormat->streams[mStream]->codecpar;
	if (par->sample_rate <= 0 || par->ch_layout.nb_channels <= 0)
		return AVERROR_INVALIDDATA;
	format.mSampleRate = par->sample_rate;
	format.mChannelsPerFrame = static_cast<uint32_t>(par->ch_layout.nb_channels);
	for (const PcmCodec& pcm : kPcmCodecs)
	{
		if (pcm.id == par->codec_id)
		{
			format.mFormatID = kAudioFormatLinearPCM;
			format.mFormatFlags = pcm.flags;
			format.mBitsPerChannel = pcm.bits;
			format.mFramesPerPacket = 1;
			// 16-bit stereo gives 16 / 8 * 2 = 4 bytes a frame, and the same for a packet, since a
			// PCM packet is counted as one frame.
			format.mBytesPerFrame = pcm.bits / 8 * format.mChannelsPerFrame;
			format.mBytesPerPacket = format.mBytesPerFrame;
			return 0;
		}
	}
	// Compressed: named by its tag, or by the codec when the container has none.
	format.mFormatID = par->codec_tag ? par->codec_tag : static_cast<uint32_t>(par->codec_id);
	// The byte sizes and the bits per channel stay 0 here; a frame count of 0 means that the codec
	// declares no fixed packet length.
	format.mFramesPerPacket = par->frame_size > 0 ? static_cast<uint32_t>(par->frame_size) : 0;
	return 0;
}

// Reading moves the file's position to its end, so a second call finds nothing more. Bytes read
// before a failure stay in out: only a status of 0 means that the sound is whole.
int AudioFile::ReadAllBytes(std::vector<uint8_t>& out)
{
	out.clear();
	if (!mFormat)
		return AVERROR(EINVAL);
	AVPacket* packet = av_packet_alloc();
	if (!packet)
		return AVERROR(ENOMEM);
	int status = 0;
	for (;;)
	{
		const int r = av_read_frame(mFormat, packet);
		if (r == AVERROR_EOF)
			break;
		if (r < 0)
		{
			status = r;
			break;
		}
		if (packet->stream_index == mStream && packet->size > 0)
		{
			// Tested before the bytes are added, so out does not grow past 64 MB.
			if (out.size() + static_cast<size_t>(packet->size) > kMaxEffectBytes)
			{
				status = AVERROR(EFBIG);
				av_packet_unref(packet);
				break;
			}
			out.insert(out.end(), packet->data, packet->data + packet->size);
		}
		av_packet_unref(packet);
	}
	av_packet_free(&packet);
	return status;
}

AudioDecoder::~AudioDecoder()
{
	Close();
}

// FFmpeg's free functions accept null and reset the pointers, so this also cleans up after an Open
// that stopped halfway, and may run twice. The swap releases the sample buffer's memory, which
// clear() would keep.
void AudioDecoder::Close()
{
	av_frame_free(&mFrame);
	av_packet_free(&mPacket);
	swr_free(&mSwr);
	avcodec_free_context(&mCodec);
	mFile.Close();
	std::vector<int16_t>().swap(mPending);
	mPendingPos = 0;
}

int AudioDecoder::Open(const char* path)
{
	int status = mFile.Open(path);
	if (status)
		return status;
	AVFormatContext* format = mFile.mFormat;
	status = avformat_find_stream_info(format, nullptr);
	if (status < 0)
	{
		AudioFileFault("%s-%s: %d\n", "Error getting file format", path, status);
		return status;
	}
	AVStream* stream = format->streams[mFile.mStream];
	const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
	mCodec = avcodec_alloc_context3(codec);
	mPacket = av_packet_alloc();
	mFrame = av_frame_alloc();
	// The decoder lookup and the three allocations are tested together; without a codec the status
	// says that no decoder exists, otherwise that memory ran out.
	if (!codec || !mCodec || !mPacket || !mFrame)
	{
		status = codec ? AVERROR(ENOMEM) : AVERROR_DECODER_NOT_FOUND;
		AudioFileFault("%s-%s: %d\n", "Error getting file format", path, status);
		return status;
	}
	status = avcodec_parameters_to_context(mCodec, stream->codecpar);
	if (status >= 0)
		status = avcodec_open2(mCodec, codec, nullptr);
	if (status < 0 || mCodec->sample_rate <= 0 || mCodec->ch_layout.nb_channels <= 0)
	{
		if (status >= 0)
			status = AVERROR_INVALIDDATA;
		AudioFileFault("%s-%s: %d\n", "Error getting file format", path, status);
		return status;
	}
	mRate = mCodec->sample_rate;
	mChannels = mCodec->ch_layout.nb_channels == 1 ? 1 : 2;

	// Zeroed: copying into a layout first releases what it held.
	AVChannelLayout in = {};
	// Some streams tell only how many channels they have. The resampler needs a real layout, so
	// FFmpeg's default for that number is used.
	if (mCodec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
		av_channel_layout_default(&in, mCodec->ch_layout.nb_channels);
	else
		av_channel_layout_copy(&in, &mCodec->ch_layout);
	AVChannelLayout out = {};
	av_channel_layout_default(&out, mChannels);
	// The rate is the same on both sides: only the sample format and the channel count are
	// converted.
	status = swr_alloc_set_opts2(&mSwr, &out, AV_SAMPLE_FMT_S16, mRate, &in, mCodec->sample_fmt, mRate, 0, nullptr);
	av_channel_layout_uninit(&in);
	av_channel_layout_uninit(&out);
	if (status >= 0)
		status = swr_init(mSwr);
	if (status < 0)
	{
		AudioFileFault("%s-%s: %d\n", "Error getting file format", path, status);
		return status;
	}

	// Only the stream's own length becomes the limit at which Read stops; the container's serves
	// as an estimate alone. A length of 5000 in units of 1/1000 s at 44100 Hz is 220500 frames.
	if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
	{
		mEstimatedFrames = av_rescale_q(stream->duration, stream->time_base, AVRational{1, mRate});
		mLimitFrames = mEstimatedFrames;
	}
	else if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
		mEstimatedFrames = av_rescale_q(format->duration, AVRational{1, AV_TIME_BASE}, AVRational{1, mRate});
	return 0;
}

// Takes a decoded frame if one is ready, otherwise feeds the decoder one packet and tries again.
// Returns the frames now in mPending, 0 with mEnd set once the decoder is drained, or a negative
// status. It overwrites mPending, so Read calls it only when nothing is left there.
int AudioDecoder::DecodeMore()
{
	for (;;)
	{
		int r = avcodec_receive_frame(mCodec, mFrame);
		if (r == 0)
		{
			// This is an upper bound: the buffer is made that large for the conversion and cut
			// afterwards to the n frames really written.
			const int room = swr_get_out_samples(mSwr, mFrame->nb_samples);
			if (room < 0)
			{
				av_frame_unref(mFrame);
				return room;
			}
			mPending.resize(static_cast<size_t>(room) * mChannels);
			uint8_t* dst = reinterpret_cast<uint8_t*>(mPending.data());
			const int n = swr_convert(mSwr, &dst, room, const_cast<const uint8_t**>(mFrame->extended_data),
			                          mFrame->nb_samples);
			av_frame_unref(mFrame);
			if (n < 0)
				return n;
			mPending.resize(static_cast<size_t>(n) * mChannels);
			mPendingPos = 0;
			if (n > 0)
				return n;
			continue;
		}
		if (r == AVERROR_EOF)
		{
			mEnd = true;
			return 0;
		}
		// EAGAIN only means that the decoder wants another packet; any other status is a real
		// failure.
		if (r != AVERROR(EAGAIN))
			return r;

		r = av_read_frame(mFile.mFormat, mPacket);
		if (r == AVERROR_EOF)
		{
			// Drain what the decoder still holds.
			avcodec_send_packet(mCodec, nullptr);
			continue;
		}
		if (r < 0)
			return r;
		if (mPacket->stream_index == mFile.mStream)
		{
			if (!mFirstPtsKnown && mPacket->pts != AV_NOPTS_VALUE)
			{
				mFirstPts = mPacket->pts;
				mFirstPtsKnown = true;
			}
			// A damaged packet is skipped: the rest of the track still plays.
			avcodec_send_packet(mCodec, mPacket);
		}
		av_packet_unref(mPacket);
	}
}

int AudioDecoder::Read(int16_t* out, int maxFrames)
{
	if (!mCodec)
		return AVERROR(EINVAL);
	// With a limit of 1000 frames and 900 delivered, a request for 512 becomes 100. At the limit
	// it becomes 0, the loop is skipped and the caller sees the end.
	if (mLimitFrames > 0 && maxFrames > mLimitFrames - mDelivered)
		maxFrames = static_cast<int>(mLimitFrames - mDelivered);
	int written = 0;
	while (written < maxFrames)
	{
		if (mPendingPos < mPending.size())
		{
			// mPending and its position count samples, not frames: 2048 samples left in stereo are
			// 1024 frames.
			const size_t available = (mPending.size() - mPendingPos) / mChannels;
			const size_t take = available < size_t(maxFrames - written) ? available : size_t(maxFrames - written);
			std::memcpy(out + size_t(written) * mChannels, mPending.data() + mPendingPos,
			            take * mChannels * sizeof(int16_t));
			mPendingPos += take * mChannels;
			written += static_cast<int>(take);
			continue;
		}
		if (mEnd)
			break;
		const int r = DecodeMore();
		if (r < 0)
		{
			// Frames already written are returned before the failure is told; it is reported only
			// by a call that could write nothing.
			if (written == 0)
				return r;
			break;
		}
	}
	mDelivered += written;
	return written;
}

int AudioDecoder::Rewind()
{
	if (!mCodec)
		return AVERROR(EINVAL);
	AVStream* stream = mFile.mFormat->streams[mFile.mStream];
	int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
	if (mFirstPtsKnown && mFirstPts < start)
		start = mFirstPts;
	// The backward flag lands on or before the start, so no opening packet is skipped.
	const int r = av_seek_frame(mFile.mFormat, mFile.mStream, start, AVSEEK_FLAG_BACKWARD);
	// The decoder still holds data from the old position and, once drained, takes no new packets
	// until it is flushed.
	avcodec_flush_buffers(mCodec);
	mPending.clear();
	mPendingPos = 0;
	mEnd = false;
	// Without this the declared length would count as used up, and the next Read would answer 0.
	mDelivered = 0;
	return r < 0 ? r : 0;
}
