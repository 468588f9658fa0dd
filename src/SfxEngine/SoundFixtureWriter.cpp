/*
 * Synthesises sine tones and stores them as sound files. The PCM writers check the tone, build the
 * whole file in memory with the byte-order helpers and write it in one go; the AAC writer feeds
 * blocks of samples through FFmpeg's encoder and muxer to disk. ToneForSound turns an id into tone
 * parameters, which are combined with the id's path to fill a data folder. Failures come back as
 * false, with the reason in an optional string.
 */
#include "SfxEngine/SoundFixtureWriter.h"

#include "SfxEngine/SoundIds.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <vector>

namespace SoundFixtureWriter
{
	namespace
	{
		// Returns false so that a caller can report and leave in one statement; a null error just
		// drops the text.
		bool Fail(std::string* error, const std::string& text)
		{
			if (error)
				*error = text;
			return false;
		}

		bool Valid(const Tone& tone, bool pcm, std::string* error)
		{
			// The sample depth counts only for PCM. Zero frames pass, and the PCM writers then
			// produce headers without samples.
			if (tone.sampleRate < 1000 || tone.sampleRate > 192000 || (tone.channels != 1 && tone.channels != 2) ||
			    tone.frames < 0 || (pcm && tone.bits != 8 && tone.bits != 16))
				return Fail(error, "unsupported tone parameters");
			return true;
		}

		//! Sample value in -1..1 of frame i.
		double Sample(const Tone& tone, int i)
		{
			double gain = tone.amplitude;
			if (tone.fadeFrames > 0)
			{
				// Distance to the nearer end, so the first and last frames are silent. With 55
				// fade frames, frame 11 gets 11/55, a fifth of the amplitude.
				const int edge = std::min(i, tone.frames - 1 - i);
				if (edge < tone.fadeFrames)
					gain *= static_cast<double>(edge) / tone.fadeFrames;
			}
			return gain * std::sin(2.0 * M_PI * tone.frequency * i / tone.sampleRate);
		}

		int ToInt(double v, int bits)
		{
			const double scale = bits == 8 ? 127.0 : 32767.0;
			long q = std::lround(v * scale);
			const long limit = bits == 8 ? 127 : 32767;
			// An amplitude above 1 is clipped here; without this the value would wrap to the
			// opposite sign when cut to the sample size.
			return static_cast<int>(q > limit ? limit : q < -limit - 1 ? -limit - 1 : q);
		}

		void Put16LE(std::vector<uint8_t>& out, uint32_t v)
		{
			out.push_back(uint8_t(v));
			out.push_back(uint8_t(v >> 8));
		}
		void Put32LE(std::vector<uint8_t>& out, uint32_t v)
		{
			// Low half first: 0xAC44 goes out as 44 AC 00 00.
			Put16LE(out, v & 0xFFFF);
			Put16LE(out, v >> 16);
		}
		void Put16BE(std::vector<uint8_t>& out, uint32_t v)
		{
			out.push_back(uint8_t(v >> 8));
			out.push_back(uint8_t(v));
		}
		void Put32BE(std::vector<uint8_t>& out, uint32_t v)
		{
			Put16BE(out, v >> 16);
			Put16BE(out, v & 0xFFFF);
		}
		void PutTag(std::vector<uint8_t>& out, const char* tag)
		{
			// Copies exactly four characters without a terminator, so a three-letter tag needs a
			// blank, as "fmt " has.
			out.insert(out.end(), tag, tag + 4);
		}

		bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error)
		{
			std::FILE* f = std::fopen(path.c_str(), "wb");
			if (!f)
				return Fail(error, "cannot create " + path);
			const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
			// fclose runs first, so the file is closed even after a short write. Its result counts
			// too, because buffered bytes may only fail to reach the disk here.
			return (std::fclose(f) == 0 && ok) || Fail(error, "cannot write " + path);
		}

		//! 80-bit extended float of an integer rate, as AIFF stores it.
		void PutExtended(std::vector<uint8_t>& out, uint32_t rate)
		{
			// Starts as if the top bit of the 64-bit mantissa were set, then shifts until it is,
			// lowering the exponent each time. 22050 has its top bit at 14, so it takes 49 shifts:
			// exponent 16397, mantissa starting with AC 44.
			int exponent = 16383 + 63;
			uint64_t mantissa = rate;
			while (mantissa && !(mantissa & (uint64_t(1) << 63)))
			{
				mantissa <<= 1;
				--exponent;
			}
			Put16BE(out, rate ? uint32_t(exponent) : 0);
			Put32BE(out, uint32_t(mantissa >> 32));
			Put32BE(out, uint32_t(mantissa));
		}
	}

	bool WriteToneWav(const std::string& path, const Tone& tone, std::string* error)
	{
		if (!Valid(tone, true, error))
			return false;
		const uint32_t bytesPerFrame = uint32_t(tone.channels * tone.bits / 8);
		const uint32_t dataSize = bytesPerFrame * uint32_t(tone.frames);
		std::vector<uint8_t> out;
		out.reserve(44 + dataSize + 1);
		PutTag(out, "RIFF");
		// The RIFF size leaves out its own eight header bytes but includes the pad byte. 2205 mono
		// 16-bit frames give 4410 data bytes and 4446 here, in a file of 4454 bytes.
		Put32LE(out, 36 + dataSize + (dataSize & 1));
		PutTag(out, "WAVE");
		PutTag(out, "fmt ");
		Put32LE(out, 16);
		Put16LE(out, 1);
		Put16LE(out, uint32_t(tone.channels));
		Put32LE(out, uint32_t(tone.sampleRate));
		Put32LE(out, uint32_t(tone.sampleRate) * bytesPerFrame);
		Put16LE(out, bytesPerFrame);
		Put16LE(out, uint32_t(tone.bits));
		PutTag(out, "data");
		Put32LE(out, dataSize);
		for (int i = 0; i < tone.frames; ++i)
		{
			const int v = ToInt(Sample(tone, i), tone.bits);
			for (int c = 0; c < tone.channels; ++c)
			{
				// WAV keeps 8-bit samples unsigned with silence at 128, while 16-bit ones are
				// two's complement.
				if (tone.bits == 8)
					out.push_back(uint8_t(v + 128));
				else
					Put16LE(out, uint32_t(v) & 0xFFFF);
			}
		}
		// Chunks start at even offsets; the pad byte is not part of the size in the data header.
		if (dataSize & 1)
			out.push_back(0);
		return WriteBytes(path, out, error);
	}

	bool WriteToneAiff(const std::string& path, const Tone& tone, std::string* error)
	{
		if (!Valid(tone, true, error))
			return false;
		const uint32_t bytesPerFrame = uint32_t(tone.channels * tone.bits / 8);
		const uint32_t dataSize = bytesPerFrame * uint32_t(tone.frames);
		const uint32_t ssndSize = 8 + dataSize;
		std::vector<uint8_t> out;
		PutTag(out, "FORM");
		// Form type, then the COMM and SSND chunks with their eight-byte headers. Three mono 8-bit
		// frames make ssndSize 11, padded to 12, and a total of 4 + 26 + 20 = 50.
		Put32BE(out, 4 + (8 + 18) + (8 + ssndSize + (ssndSize & 1)));
		PutTag(out, "AIFF");
		PutTag(out, "COMM");
		Put32BE(out, 18);
		Put16BE(out, uint32_t(tone.channels));
		Put32BE(out, uint32_t(tone.frames));
		Put16BE(out, uint32_t(tone.bits));
		PutExtended(out, uint32_t(tone.sampleRate));
		PutTag(out, "SSND");
		Put32BE(out, ssndSize);
		// Offset and block size, both zero: the samples follow directly. These are the extra eight
		// bytes in ssndSize.
		Put32BE(out, 0);
		Put32BE(out, 0);
		for (int i = 0; i < tone.frames; ++i)
		{
			const int v = ToInt(Sample(tone, i), tone.bits);
			for (int c = 0; c < tone.channels; ++c)
			{
				// Unlike in WAV, 8-bit samples are signed here, so no 128 is added.
				if (tone.bits == 8)
					out.push_back(uint8_t(int8_t(v)));
				else
					Put16BE(out, uint32_t(v) & 0xFFFF);
			}
		}
		if (ssndSize & 1)
			out.push_back(0);
		return WriteBytes(path, out, error);
	}

	bool WriteToneM4a(const std::string& path, const Tone& tone, std::string* error)
	{
		if (!Valid(tone, false, error))
			return false;
		// The encoder reports its statistics at the default level; a data build does not need them.
		if (av_log_get_level() == AV_LOG_INFO)
			av_log_set_level(AV_LOG_WARNING);
		const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
		if (!codec)
			return Fail(error, "no AAC encoder");
		AVFormatContext* oc = nullptr;
		if (avformat_alloc_output_context2(&oc, nullptr, "ipod", path.c_str()) < 0 || !oc)
			return Fail(error, "no MPEG-4 audio muxer");
		AVCodecContext* ctx = avcodec_alloc_context3(codec);
		AVFrame* frame = av_frame_alloc();
		AVPacket* packet = av_packet_alloc();
		std::string failure;
		int64_t next = 0;

		// Writes out every packet the encoder has ready. EAGAIN means it wants more input and EOF
		// that a flush is complete; both end the loop successfully.
		auto drain = [&](AVStream* stream) -> bool {
			for (;;)
			{
				const int r = avcodec_receive_packet(ctx, packet);
				if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
					return true;
				if (r < 0)
					return false;
				// The encoder counts in samples, but writing the header may have changed the
				// stream's time base, so the timestamps are converted to whatever it is now.
				av_packet_rescale_ts(packet, ctx->time_base, stream->time_base);
				packet->stream_index = stream->index;
				if (av_interleaved_write_frame(oc, packet) < 0)
					return false;
			}
		};

		// Runs once; the loop exists so that a failing step can break to the shared cleanup below.
		do
		{
			if (!ctx || !frame || !packet)
			{
				failure = "out of memory";
				break;
			}
			ctx->sample_fmt = AV_SAMPLE_FMT_FLTP;
			ctx->sample_rate = tone.sampleRate;
			av_channel_layout_default(&ctx->ch_layout, tone.channels);
			ctx->bit_rate = 48000 * tone.channels;
			ctx->time_base = AVRational{1, tone.sampleRate};
			// Must be set before the encoder opens, so that it puts its configuration in extradata
			// for the file header instead of in the packets.
			if (oc->oformat->flags & AVFMT_GLOBALHEADER)
				ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
			if (avcodec_open2(ctx, codec, nullptr) < 0)
			{
				failure = "cannot open the AAC encoder";
				break;
			}
			// The stream is added after opening the encoder, because only then are the frame size
			// and extradata complete for copying.
			AVStream* stream = avformat_new_stream(oc, nullptr);
			if (!stream || avcodec_parameters_from_context(stream->codecpar, ctx) < 0)
			{
				failure = "cannot add the audio stream";
				break;
			}
			stream->time_base = ctx->time_base;
			// The "file:" prefix keeps FFmpeg from taking a path with a colon for another
			// protocol.
			if (avio_open(&oc->pb, ("file:" + path).c_str(), AVIO_FLAG_WRITE) < 0)
			{
				failure = "cannot create " + path;
				break;
			}
			if (avformat_write_header(oc, nullptr) < 0)
			{
				failure = "cannot write the header of " + path;
				break;
			}
			const int frameSize = ctx->frame_size > 0 ? ctx->frame_size : 1024;
			bool ok = true;
			while (ok && next < tone.frames)
			{
				// Only the last block can be short: 44100 frames make 43 blocks of 1024 and one of
				// 68.
				const int n = static_cast<int>(std::min<int64_t>(frameSize, tone.frames - next));
				// Drops the previous block's buffer, which the encoder may still reference, and
				// resets the fields. Format, sample count and layout must therefore be set again
				// before new buffers are requested.
				av_frame_unref(frame);
				frame->format = ctx->sample_fmt;
				frame->sample_rate = ctx->sample_rate;
				frame->nb_samples = n;
				av_channel_layout_copy(&frame->ch_layout, &ctx->ch_layout);
				if (av_frame_get_buffer(frame, 0) < 0)
				{
					ok = false;
					break;
				}
				for (int i = 0; i < n; ++i)
				{
					const float v = static_cast<float>(Sample(tone, static_cast<int>(next) + i));
					for (int c = 0; c < tone.channels; ++c)
						reinterpret_cast<float*>(frame->extended_data[c])[i] = v;
				}
				frame->pts = next;
				next += n;
				ok = avcodec_send_frame(ctx, frame) >= 0 && drain(stream);
			}
			// A null frame starts the flush; without it, samples still held by the encoder would
			// be missing from the end of the file.
			ok = ok && avcodec_send_frame(ctx, nullptr) >= 0 && drain(stream);
			if (!ok || av_write_trailer(oc) < 0)
				failure = "cannot encode " + path;
		} while (false);

		// Null if a step before avio_open failed. Freeing the format context does not close the
		// file, so this has to come first.
		if (oc->pb)
			avio_closep(&oc->pb);
		avformat_free_context(oc);
		av_packet_free(&packet);
		av_frame_free(&frame);
		avcodec_free_context(&ctx);
		if (!failure.empty())
			return Fail(error, failure);
		return true;
	}

	Tone ToneForSound(int id)
	{
		Tone tone;
		tone.channels = 1;
		tone.bits = 16;
		tone.amplitude = 0.4;
		if (id >= SND::M_AFRICA)
		{
			// Two seconds: longer than three half-second buffers, so a track streams.
			// A whole number of periods and no fade, so the loop joins without a dip.
			tone.sampleRate = 22050;
			// Steps of 11 Hz, from 110 Hz for the first music id to 440 Hz for id 158.
			tone.frequency = 110.0 + (id - SND::M_AFRICA) * 11.0;
			tone.frames = tone.sampleRate * 2;
			tone.amplitude = 0.25;
			return tone;
		}
		// The demo data is rebuilt with every fresh build: a low rate keeps it small,
		// and the highest pitch (2760 Hz) stays well below its limit.
		tone.sampleRate = 11025;
		// Id 3, for example, gets 280 Hz, which is 56 whole periods in 2205 frames.
		tone.frequency = 220.0 + id * 20.0;
		// A fifth of a second holds a whole number of periods of every effect pitch,
		// so a looping effect repeats without a click.
		tone.frames = id >= 74 ? tone.sampleRate * 2 / 5 : tone.sampleRate / 5;
		// Looping effects repeat their buffer: a fade would dip at every turn.
		tone.fadeFrames = id < SND::kLoopingCount ? 0 : tone.sampleRate / 200;
		return tone;
	}

	bool WriteGameSound(const std::string& root, int id, std::string* error)
	{
		const char* relative = SND::getSoundString(id);
		if (!relative)
			return Fail(error, "no sound id " + std::to_string(id));
		const std::filesystem::path path = std::filesystem::path(root) / relative;
		std::error_code ec;
		std::filesystem::create_directories(path.parent_path(), ec);
		// The error code is tested rather than the return value, which is also false when the
		// folder already exists.
		if (ec)
			return Fail(error, "cannot create " + path.parent_path().string());
		const Tone tone = ToneForSound(id);
		// The id alone selects the format; the extension in the path table is not looked at.
		return id >= SND::M_AFRICA ? WriteToneM4a(path.string(), tone, error)
		                           : WriteToneWav(path.string(), tone, error);
	}

	bool WriteGameSounds(const std::string& root, std::string* error)
	{
		std::set<std::string> written;
		for (int id = 0; id < SND::kSoundCount; ++id)
		{
			// When ids share a path, the lowest one sets the pitch of the file. A failure ends the
			// run and leaves the files written so far.
			if (!written.insert(SND::getSoundString(id)).second)
				continue;
			if (!WriteGameSound(root, id, error))
				return false;
		}
		return true;
	}
}
