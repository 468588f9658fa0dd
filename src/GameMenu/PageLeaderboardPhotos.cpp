// The leaderboard page's photos and flags: each row's country flag comes with the list,
// photos are fetched one entry at a time while the page is idle.
#include "GameMenu/PageLeaderboard.h"

#include "Common/AnimObject2D.h"
#include "Common/Graphics.h"
#include "Game/CTavnetProcess.h"
#include "Game/TavnetState/TavnetText.h"
#include "Online/User/QuorbixUser.h"
#include "Root.h"

#include <cstring>
#include <string>

namespace
{
	// A code's place decides its frame in the flag sprite: "US" is frame 1, "AR" frame 2.
	// Inserting or reordering entries would shift the flags of the codes after them.
	const char* const k_country[PageLeaderboard::COUNTRIES] = {"US", "AR", "AU", "AT", "BE", "BW", "BR", "BG", "CF",
		"CM", "CA", "CL", "CO", "HR", "CZ", "DK", "DO", "FI", "FR", "EC", "EG", "SV", "EE", "DE", "GR", "GT", "GN", "HN",
		"HK", "HU", "IN", "ID", "IE", "IT", "CI", "JM", "JP", "JO", "KE", "LV", "LI", "LT", "LU", "MO", "MK", "MG", "MY",
		"ML", "MT", "MU", "MX", "MD", "ME", "NL", "NZ", "NI", "NE", "NO", "PA", "PY", "PE", "PH", "PL", "PT", "PR", "RO",
		"RU", "AS", "SN", "SG", "ZA", "ES", "SI", "SE", "CH", "TW", "TH", "TR", "AE", "GB", "UY", "VG", "VE"};

	irr::video::IVideoDriver* Driver()
	{
		return Root::msSingleton ? Root::msSingleton->m_pDriver : nullptr;
	}

	// The photo cursor can be -1, and the arrays are indexed with it directly, so callers check
	// here first.
	bool InTable(int list, int row)
	{
		return list >= 0 && list < PageLeaderboard::LISTS && row >= 0 && row < PageLeaderboard::ROWS;
	}

	//! The picture kind by its first bytes: ".png", ".jpg", or null for anything else.
	const char* PictureExtension(const char* data, int length)
	{
		static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
		const unsigned char* b = reinterpret_cast<const unsigned char*>(data);
		// The length is tested before the bytes are compared, so a very short picture is not read
		// past its end.
		if (length >= 8 && std::memcmp(b, png, 8) == 0)
			return ".png";
		if (length >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF)
			return ".jpg";
		return nullptr;
	}
}

void base64_decode(const char* text, int length, char*& out, int& outLength)
{
	if (!text || length < 0)
	{
		out = nullptr;
		outLength = -1;
		return;
	}
	// The old buffer is freed here, so out must be null or come from an array new when the call is
	// made.
	delete[] out;
	out = nullptr;
	// Only whole groups of four decode; anything else is not Base64.
	if (length % 4 != 0)
	{
		outLength = -1;
		return;
	}
	// The unsigned char pointer selects the other overload of base64_decode; with a char pointer
	// this function would call itself.
	unsigned char* bytes = nullptr;
	::base64_decode(text, length, bytes, outLength);
	out = reinterpret_cast<char*>(bytes);
}

int PageLeaderboard::FlagFrameOfCountry(const char* code)
{
	// The match is exact, including letter case. A null or unknown code gets frame 1, which is
	// also the frame of "US".
	if (code)
		for (int i = 0; i < COUNTRIES; ++i)
			if (std::strcmp(code, k_country[i]) == 0)
				return i + 1;
	return 1;
}

void PageLeaderboard::InitializeAvatarsAndFrags()
{
	m_flagSprite = new AnimObject2D();
	m_flagSprite->Load("data/menu/flag.bsprite", "data/menu/flag.png");
	m_flagSprite->SetScale(0.6f, 0.6f);
	m_flagSprite->SetEnabled(true);
	m_flagSprite->SetVisible(true);
	std::memset(m_flagFrame, 0, sizeof(m_flagFrame));
	std::memset(m_userNames, 0, sizeof(m_userNames));
	std::memset(m_loaded, 0, sizeof(m_loaded));
	std::memset(m_asked, 0, sizeof(m_asked));
	std::memset(m_nameCut, 0, sizeof(m_nameCut));
	std::memset(m_photos, 0, sizeof(m_photos));
	// A cursor outside the table keeps PhotoStep idle until ResetAvatarFlagState sets it to the
	// first entry.
	m_photoList = m_photoRow = -1;
	m_photoPending = 0;
}

namespace
{
	void RemovePhotos(irr::video::ITexture* (&photos)[PageLeaderboard::LISTS][PageLeaderboard::ROWS])
	{
		irr::video::IVideoDriver* driver = Driver();
		for (auto& list : photos)
			for (irr::video::ITexture*& t : list)
			{
				if (!t)
					continue;
				// Rows of the same player share one texture: it goes once.
				irr::video::ITexture* const gone = t;
				// The search covers the whole table, the slot behind t included, which is why the
				// pointer was copied first. Later turns of the outer loops then find null and do
				// not remove the texture twice.
				for (auto& other : photos)
					for (irr::video::ITexture*& o : other)
						if (o == gone)
							o = nullptr;
				if (driver)
					driver->removeTexture(gone);
			}
	}
}

void PageLeaderboard::ResetAvatarFlagState()
{
	std::memset(m_flagFrame, 0, sizeof(m_flagFrame));
	std::memset(m_userNames, 0, sizeof(m_userNames));
	std::memset(m_loaded, 0, sizeof(m_loaded));
	std::memset(m_asked, 0, sizeof(m_asked));
	std::memset(m_nameCut, 0, sizeof(m_nameCut));
	m_photoList = m_photoRow = 0;
	m_photoPending = 0;
	// Photo names repeat from one request to the next. Without removing the old textures, the
	// driver would hand back the picture cached under the same name.
	RemovePhotos(m_photos);
}

void PageLeaderboard::DestroyAvatarsAndFrags()
{
	delete m_flagSprite;
	m_flagSprite = nullptr;
	RemovePhotos(m_photos);
}

void PageLeaderboard::PhotoStep()
{
	// One photo at a time: nothing starts while a request is pending, before the first list has
	// arrived or with the cursor outside the table.
	if (m_photoPending != 0 || m_listsReceived == 0 || !InTable(m_photoList, m_photoRow))
		return;
	const int list = m_photoList, row = m_photoRow;
	const char* name = m_userNames[list][row];
	// Fetching stops at the first entry already done: the cursor has gone round.
	if (m_loaded[list][row] || m_asked[list][row] || !name[0] || !CTavnetProcess::m_gl_user)
		return;
	// Marked before anything is sent, so an entry whose photo fails is not asked for again and the
	// round over the lists comes to an end.
	m_asked[list][row] = 1;
	// A cut name is another player's: the row keeps the placeholder.
	if (m_nameCut[list][row])
	{
		MovePhotoCursor();
		return;
	}
	// A player on an earlier row of this list was asked about already: the row shows what
	// that one got.
	for (int earlier = 0; earlier < row; ++earlier)
		if (!m_nameCut[list][earlier] && std::strcmp(m_userNames[list][earlier], name) == 0)
		{
			// If rows 2 and 9 name the same player, row 9 takes the pointer of row 2 and nothing
			// is sent. Had row 2 failed, row 9 copies the empty result and shows the placeholder
			// too.
			m_loaded[list][row] = m_loaded[list][earlier];
			m_photos[list][row] = m_photos[list][earlier];
			MovePhotoCursor();
			return;
		}
	CTavnetProcess::m_gl_user->sendGetUserPhoto(name);
	// The cursor stays on this row until the photo is stored, fails or times out, because
	// SaveAvatarToTexture knows the row only from the cursor.
	m_photoPending = 1;
}

void PageLeaderboard::MovePhotoCursor()
{
	m_photoPending = 0;
	if (!InTable(m_photoList, m_photoRow))
		return;
	// With 10 rows in the only list, moving on from row 9 gives row 0 of list 1; the check below
	// turns that into list 0. That entry was asked for already, so PhotoStep stops there.
	if (++m_photoRow >= m_rowCount[m_photoList] || m_photoRow >= ROWS)
	{
		m_photoRow = 0;
		++m_photoList;
	}
	if (m_photoList >= m_listsReceived || m_photoList >= LISTS)
		m_photoList = 0;
}

void PageLeaderboard::SaveAvatarToTexture(char* data, int length)
{
	if (!InTable(m_photoList, m_photoRow))
		return;
	const int list = m_photoList, row = m_photoRow;
	if (m_loaded[list][row])
		return;
	if (data && length > 0)
	{
		char* bytes = nullptr;
		int count = 0;
		// Decoding starts at the second character, so length - 1 must be a multiple of four;
		// otherwise bytes stays null and no texture is made.
		base64_decode(data + 1, length - 1, bytes, count);
		irr::video::IVideoDriver* driver = Driver();
		const char* extension = bytes && count > 0 ? PictureExtension(bytes, count) : nullptr;
		if (extension && driver && Root::msSingleton->m_pDevice)
		{
			// Named by the page, never by the server: the driver caches textures by name.
			const std::string name = "leaderboard_photo_" + std::to_string(list) + "_" + std::to_string(row) + extension;
			// The last argument keeps the file from owning the buffer, so bytes is freed below,
			// after the driver has read it and the file is dropped.
			irr::io::IReadFile* file = Root::msSingleton->m_pDevice->getFileSystem()->createMemoryReadFile(
				bytes, count, name.c_str(), false);
			if (file)
			{
				m_photos[list][row] = driver->getTexture(file);
				file->drop();
			}
		}
		delete[] bytes;
		// Set even when no texture came out of the data: the entry is finished, and DrawAvatarFlag
		// shows the placeholder for a null photo.
		m_loaded[list][row] = 1;
	}
	MovePhotoCursor();
}

void PageLeaderboard::DrawAvatarFlag(int list, int row, int x, int y)
{
	if (!InTable(list, row))
		return;
	if (m_flagSprite)
		m_flagSprite->PaintFrame(m_flagFrame[list][row], (float)(x + 150), (float)(y + 3), 0);
	irr::video::IVideoDriver* driver = Driver();
	Graphics* g = Root::msSingleton ? Root::msSingleton->m_pGraphics : nullptr;
	if (!driver || !g)
		return;
	// Both tests are needed, since a loaded entry may have no texture.
	if (m_loaded[list][row] && m_photos[list][row])
		g->DrawImagePerspective(m_photos[list][row], x - 230, y + 4, 0.0f, false, 0.55f, 0.55f, 0, nullptr);
	else if (irr::video::ITexture* unknown = driver->getTexture("data/menu/avatar_unknow.png"))
		g->DrawImagePerspective(unknown, x - 224, y + 6, 0.0f, false, 1.0f, 1.0f, 0, nullptr);
}
