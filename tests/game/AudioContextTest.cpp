// The output context's memory: the zero pages of its sources' room go back to the system,
// and what any page held reads the same afterwards.
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

#include "SfxEngine/AudioContext.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace
{
	const bool kNullDriver = setenv("ALSOFT_DRIVERS", "null", 1) == 0;

	long RssAnonKb()
	{
		std::ifstream in("/proc/self/status");
		std::string key;
		long kb = -1;
		while (in >> key)
		{
			if (key == "RssAnon:")
			{
				in >> kb;
				break;
			}
			in.ignore(1 << 12, '\n');
		}
		return kb;
	}

	//! Which of the block's pages are resident.
	std::vector<bool> Resident(void* block, size_t pages)
	{
		std::vector<unsigned char> in(pages);
		EXPECT_EQ(0, mincore(block, pages * size_t(sysconf(_SC_PAGESIZE)), in.data()));
		std::vector<bool> out;
		for (unsigned char c : in)
			out.push_back(c & 1);
		return out;
	}

	TEST(AudioContext, ZeroPagesAreReleasedAndOthersKeptByteForByte)
	{
		const size_t page = size_t(sysconf(_SC_PAGESIZE));
		// Where a page's one non-zero byte stands, -1 for none: first, last and middle bytes.
		const long marks[] = {-1, 0, -1, -1, long(page) - 1, -1, long(page) / 2};
		const size_t n = sizeof(marks) / sizeof(marks[0]);
		unsigned char* block = static_cast<unsigned char*>(
				mmap(nullptr, n * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
		ASSERT_NE(MAP_FAILED, block);
		std::memset(block, 0, n * page);
		for (size_t i = 0; i < n; ++i)
			if (marks[i] >= 0)
				block[i * page + size_t(marks[i])] = 0x5A;

		EXPECT_EQ(4 * page, ReleaseZeroPages(block, block + n * page));

		const std::vector<bool> resident = Resident(block, n);
		for (size_t i = 0; i < n; ++i)
		{
			EXPECT_EQ(marks[i] >= 0, resident[i]) << "page " << i;
			for (size_t b = 0; b < page; ++b)
				ASSERT_EQ(long(b) == marks[i] ? 0x5A : 0, block[i * page + b]) << "page " << i << " byte " << b;
		}
		munmap(block, n * page);
	}

	//! 64 sources playing one level together, rendered on a loopback device whose context
	//! create makes; the RssAnon growth of the creation in growthKb.
	std::vector<float> PlayMany(ALCcontext* (*create)(ALCdevice*, const ALCint*), long& growthKb)
	{
		std::vector<float> out(2 * 256);
		ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
		EXPECT_NE(nullptr, device);
		if (!device)
			return out;
		const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
			ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, 22050, 0};
		const long before = RssAnonKb();
		ALCcontext* context = create(device, attributes);
		growthKb = RssAnonKb() - before;
		EXPECT_NE(nullptr, context);
		EXPECT_TRUE(alcMakeContextCurrent(context));
		const int kSources = 64;
		std::vector<ALuint> sources(kSources);
		ALuint buffer = 0;
		alGenSources(kSources, sources.data());
		alGenBuffers(1, &buffer);
		std::vector<short> level(2205, 8192);
		alBufferData(buffer, AL_FORMAT_MONO16, level.data(), ALsizei(level.size() * sizeof(short)), 22050);
		for (ALuint s : sources)
		{
			alSourcei(s, AL_BUFFER, ALint(buffer));
			alSourcef(s, AL_GAIN, 1.0f / kSources);
			alSourcePlay(s);
		}
		EXPECT_EQ(AL_NO_ERROR, alGetError());
		alcRenderSamplesSOFT(device, out.data(), 256);
		alDeleteSources(kSources, sources.data());
		alDeleteBuffers(1, &buffer);
		alcMakeContextCurrent(nullptr);
		alcDestroyContext(context);
		alcCloseDevice(device);
		return out;
	}

	TEST(AudioContext, CostsLittleAndPlaysAsTheLibrarysOwn)
	{
		ASSERT_TRUE(kNullDriver);
		// As the game's view sets it: blocks of 4 MB and more get mappings of their own.
		mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
		long plainKb = 0, leanKb = 0;
		const std::vector<float> plain = PlayMany(alcCreateContext, plainKb);
		const std::vector<float> lean = PlayMany(CreateAudioContext, leanKb);
		// Room for 256 sources is 7.7 MB written full of zeros when the library is left alone.
		EXPECT_GT(plainKb, 6 * 1024);
		EXPECT_LT(leanKb, 2 * 1024);
		EXPECT_GT(plain[2 * 200], 0.1f);
		EXPECT_EQ(plain, lean);
	}
}
