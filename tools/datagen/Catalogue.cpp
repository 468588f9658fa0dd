// The catalogue's demo files: its identity, the "window" images, the strings in six
// languages, the packs of the running game and four invented games (one with landscape
// screenshots, stored as JPEG), the bundled configuration, the badge picture
// and the servers file naming the stand-in on its default port.
#include "CatalogueArt.h"
#include "IGP/IGPFiles.h"
#include "IGP/IGPHosts.h"
#include "Platform/OverlayViews.h"
#include "StandinServer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace igpfile;

namespace
{
	// A language's index here is the index l used throughout this code: it picks the row of
	// kTexts, the entry of Game::descriptions and the suffix of the pack's name. Reordering or
	// adding a language means changing all of these together, along with the literal 6 in the
	// loops and array sizes.
	const char* const kLanguages[6] = {"EN", "FR", "ES", "DE", "IT", "JP"};

	//! The page's background behind the covers: night blue fading to black towards the floor.
	std::string Backdrop(int w, int h)
	{
		// Pixels are appended row by row from the top, four bytes each, so the loops must keep y
		// outside and x inside for the buffer to match the w and h given to EncodePng.
		std::vector<unsigned char> rgba;
		for (int y = 0; y < h; ++y)
			for (int x = 0; x < w; ++x)
			{
				// t falls from 1 at the top row to 0 at row 300 and stays there, so row 150 gives
				// (12, 17, 43) and the rows from 300 down are a flat (0, 0, 8).
				const float t = y < 300 ? 1.0f - y / 300.0f : 0.0f;
				rgba.insert(rgba.end(), {static_cast<unsigned char>(24 * t), static_cast<unsigned char>(34 * t),
											static_cast<unsigned char>(8 + 70 * t), 255});
			}
		return EncodePng(w, h, rgba);
	}

	//! A soft golden halo around a cover of 161 x 255 (the picture is 20 larger each side).
	std::string Glow()
	{
		// 201 x 295 is the 161 x 255 cover plus the margin m on both sides; the three numbers must
		// change together.
		const int w = 201, h = 295, m = 20;
		std::vector<unsigned char> rgba;
		for (int y = 0; y < h; ++y)
			for (int x = 0; x < w; ++x)
			{
				// How far the pixel lies outside the cover's rectangle, which spans columns 20 to
				// 180 and rows 20 to 274. Inside it both are 0; column 5 gives dx 15 and column
				// 190 gives dx 10.
				const int dx = std::max({m - x, x - (w - 1 - m), 0}), dy = std::max({m - y, y - (h - 1 - m), 0});
				const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
				// Full strength at the cover's edge, nothing 20 pixels out. In the corners d can
				// reach about 28, and the clamp keeps a from going negative there, which squaring
				// would turn into visible alpha again.
				const float a = std::max(0.0f, 1.0f - d / m);
				// Squaring makes the halo drop quickly and end softly: 10 pixels out a is 0.5 and
				// the alpha 63. The area under the cover itself is fully opaque gold.
				rgba.insert(rgba.end(), {255, 210, 60, static_cast<unsigned char>(255 * a * a)});
			}
		return EncodePng(w, h, rgba);
	}

	//! A cover-sized picture, clear but for a round mark in its top right corner.
	std::string CornerMark(const unsigned char fill[3])
	{
		const int w = 161, h = 255;
		std::vector<unsigned char> rgba;
		for (int y = 0; y < h; ++y)
			for (int x = 0; x < w; ++x)
			{
				// The mark's centre is (136, 25) and its radius 22, so it covers columns 114 to
				// 158 and rows 3 to 47 and stays inside the picture.
				const float d = std::hypot(x - 136.0f, y - 25.0f);
				// The tests run from the outside in: clear beyond 22, then white for the rim
				// between 18 and 22 and for a plus sign whose bars are 5 pixels thick and 23 long,
				// and the fill colour for what is left.
				if (d > 22)
					rgba.insert(rgba.end(), {0, 0, 0, 0});
				else if (d > 18 || (std::abs(x - 136) < 3 && std::abs(y - 25) < 12) ||
						 (std::abs(y - 25) < 3 && std::abs(x - 136) < 12))
					rgba.insert(rgba.end(), {255, 255, 255, 255});
				else
					rgba.insert(rgba.end(), {fill[0], fill[1], fill[2], 255});
			}
		return EncodePng(w, h, rgba);
	}

	//! The UTF-8 text as the packs store it, in UTF-16 (the demo's texts lie in the BMP).
	std::u16string U16(const std::string& s)
	{
		// One unit is written per code point. A character above U+FFFF would need a surrogate
		// pair, so it becomes a single question mark instead.
		std::u16string out;
		for (char32_t c : OverlayDecodeUtf8(s))
			out.push_back(c < 0x10000 ? static_cast<char16_t>(c) : u'?');
		return out;
	}

	// Writes one whole file, replacing an existing one. The folder must already exist, since
	// nothing here creates it. The count goes up only on success, and error is set only on
	// failure, so callers can chain calls with || and return at once.
	bool Put(const fs::path& file, const std::string& bytes, int& files, std::string& error)
	{
		// Binary mode keeps the bytes as they are; in text mode Windows would expand each newline
		// byte and corrupt the pictures and packs.
		std::ofstream out(file, std::ios::binary);
		out << bytes;
		// A file that could not be opened leaves the stream in a failed state, the output above
		// then does nothing, and this same test reports it.
		if (!out)
		{
			error = "cannot write " + file.string();
			return false;
		}
		++files;
		return true;
	}

	// The catalogue's own texts, in the order of the game's languages.
	const char16_t* const kTexts[6][kStringCount] = {
		{u"Top games", u"Catalogue", u"What's new", u"Feedback", u"Nickname:", u"Info", u"Your review:",
			u"Top games", u"The store link could not be opened.", u"The video could not be opened.",
			u"More games", u"Free", u"Write a review", u"Game info", u"Send", u"Description", u"OK", u"Video",
			u"Screenshots", u"Loading", u"Buy", u"New", u"Updated", u"Rating", u"Your nickname", u"Sending",
			u"Write your review here", u"Please enter a nickname.", u"Please write your review.", u"Price",
			u"Review", u"The review could not be sent.", u"Your review was sent.", u"Thank you!", u"All games",
			u"E-mail:", u"your@e-mail (optional)", u"New games", u"Rate this game", u"Choose a game",
			u"Catalogue"},
		{u"Meilleurs jeux", u"Catalogue", u"Nouveautés", u"Avis", u"Pseudo :", u"Infos", u"Votre avis :",
			u"Meilleurs jeux", u"Impossible d'ouvrir le lien de la boutique.",
			u"Impossible d'ouvrir la vidéo.", u"Plus de jeux", u"Gratuit", u"Écrire un avis", u"Infos du jeu",
			u"Envoyer", u"Description", u"OK", u"Vidéo", u"Captures d'écran", u"Chargement", u"Acheter",
			u"Nouveau", u"Mis à jour", u"Note", u"Votre pseudo", u"Envoi", u"Écrivez votre avis ici",
			u"Veuillez saisir un pseudo.", u"Veuillez écrire votre avis.", u"Prix", u"Avis",
			u"L'avis n'a pas pu être envoyé.", u"Votre avis a été envoyé.", u"Merci !", u"Tous les jeux",
			u"E-mail :", u"votre@e-mail (facultatif)", u"Nouveaux jeux", u"Noter ce jeu", u"Choisissez un jeu",
			u"Catalogue"},
		{u"Mejores juegos", u"Catálogo", u"Novedades", u"Opiniones", u"Apodo:", u"Info", u"Tu opinión:",
			u"Mejores juegos", u"No se pudo abrir el enlace de la tienda.", u"No se pudo abrir el vídeo.",
			u"Más juegos", u"Gratis", u"Opinar", u"Info del juego", u"Enviar", u"Descripción",
			u"OK", u"Vídeo", u"Capturas", u"Cargando", u"Comprar", u"Nuevo", u"Actualizado", u"Valoración",
			u"Tu apodo", u"Enviando", u"Escribe aquí tu opinión", u"Introduce un apodo.",
			u"Escribe tu opinión.", u"Precio", u"Opinión", u"No se pudo enviar la opinión.",
			u"Tu opinión se ha enviado.", u"¡Gracias!", u"Todos los juegos", u"Correo:",
			u"tu@correo (opcional)", u"Juegos nuevos", u"Valora este juego", u"Elige un juego", u"Catálogo"},
		{u"Top-Spiele", u"Katalog", u"Neuigkeiten", u"Feedback", u"Spitzname:", u"Info", u"Deine Bewertung:",
			u"Top-Spiele", u"Der Link zum Shop konnte nicht geöffnet werden.",
			u"Das Video konnte nicht geöffnet werden.", u"Mehr Spiele", u"Gratis", u"Bewerten",
			u"Spielinfo", u"Senden", u"Beschreibung", u"OK", u"Video", u"Bildschirmfotos", u"Wird geladen",
			u"Kaufen", u"Neu", u"Aktualisiert", u"Wertung", u"Dein Spitzname", u"Wird gesendet",
			u"Schreib hier deine Bewertung", u"Bitte gib einen Spitznamen ein.",
			u"Bitte schreib deine Bewertung.", u"Preis", u"Bewertung",
			u"Die Bewertung konnte nicht gesendet werden.", u"Deine Bewertung wurde gesendet.", u"Danke!",
			u"Alle Spiele", u"E-Mail:", u"deine@e-mail (freiwillig)", u"Neue Spiele", u"Dieses Spiel bewerten",
			u"Wähle ein Spiel", u"Katalog"},
		{u"Giochi top", u"Catalogo", u"Novità", u"Commenti", u"Nickname:", u"Info", u"La tua recensione:",
			u"Giochi top", u"Impossibile aprire il link del negozio.", u"Impossibile aprire il video.",
			u"Altri giochi", u"Gratis", u"Recensisci", u"Info sul gioco", u"Invia", u"Descrizione",
			u"OK", u"Video", u"Schermate", u"Caricamento", u"Compra", u"Nuovo", u"Aggiornato", u"Voto",
			u"Il tuo nickname", u"Invio in corso", u"Scrivi qui la tua recensione", u"Inserisci un nickname.",
			u"Scrivi la tua recensione.", u"Prezzo", u"Recensione", u"Impossibile inviare la recensione.",
			u"La tua recensione è stata inviata.", u"Grazie!", u"Tutti i giochi", u"E-mail:",
			u"tua@e-mail (facoltativa)", u"Nuovi giochi", u"Vota questo gioco", u"Scegli un gioco",
			u"Catalogo"},
		{u"人気ゲーム", u"カタログ", u"新着情報", u"フィードバック", u"ニックネーム：", u"情報", u"レビュー：", u"人気ゲーム", u"ストアのリンクを開けませんでした。",
			u"動画を開けませんでした。", u"その他のゲーム", u"無料", u"レビューを書く", u"ゲーム情報", u"送信", u"説明", u"OK", u"動画", u"スクリーンショット",
			u"読み込み中", u"購入", u"新着", u"更新", u"評価", u"ニックネーム", u"送信中", u"ここにレビューを書いてください", u"ニックネームを入力してください。",
			u"レビューを書いてください。", u"価格", u"レビュー", u"レビューを送信できませんでした。", u"レビューを送信しました。", u"ありがとうございます！", u"すべてのゲーム",
			u"メール：", u"メールアドレス（任意）", u"新しいゲーム", u"このゲームを評価", u"ゲームを選ぶ", u"カタログ"},
	};
}

// Writes seven files one after the other and stops at the first that fails, leaving the earlier
// ones in place. It adds to files rather than resetting it, so a caller can sum several writers.
bool WriteDemoCatalogue(const fs::path& dataDir, int& files, std::string& error)
{
	Identity id;
	id.code = "KZVO";
	id.version = "1.0.0";
	id.languages.assign(kLanguages, kLanguages + 6);
	if (!Put(dataDir / "igpdata", WriteIdentity(id), files, error))
		return false;

	std::vector<std::vector<std::u16string>> strings;
	// Turns each row of literals into strings. Every row needs all kStringCount texts: a shorter
	// row would still compile, but its missing entries would be null pointers, from which no
	// string can be built.
	for (int l = 0; l < 6; ++l)
		strings.emplace_back(kTexts[l], kTexts[l] + kStringCount);
	if (!Put(dataDir / "strings.bar", WriteStrings(strings), files, error))
		return false;

	const unsigned char gold[3] = {230, 180, 40}, red[3] = {200, 40, 40};
	Window w;
	// The index alone decides which picture is drawn, so the order of cases in
	// CatalogueWindowImage is the order of images in the window file.
	for (size_t i = 0; i < kWindowImages; ++i)
		w.images[i] = CatalogueWindowImage(static_cast<int>(i));
	w.background = Backdrop(320, 431);
	w.glow = Glow();
	std::vector<std::string> badges;
	// Two marks per language, gold then red, twelve in all: language l has its pair at 2 * l and 2
	// * l + 1. The marks carry no words, so the pairs are identical.
	for (int l = 0; l < 6; ++l)
	{
		badges.push_back(CornerMark(gold));
		badges.push_back(CornerMark(red));
	}
	if (!Put(dataDir / "window", WriteWindow(w, badges), files, error) ||
		!Put(dataDir / "badge.png", CatalogueBadge(), files, error))
		return false;

	struct Game
	{
		const char* code;
		const char* name;
		// Copied in this order into the game's configuration record. The zeros of the first game
		// are never used, because it gets no record.
		int priorities[3];
		DemoGameLook look;
		unsigned char colour[3];
		//! A short description in each language, in the order of kLanguages.
		const char* descriptions[6];
	};
	const Game games[] = {
		{"KZVO", "Cortex", {0, 0, 0}, DemoGameLook::Brain, {90, 60, 160},
			{"Train your brain a few minutes a day with your coach.",
				"Entraînez votre cerveau quelques minutes par jour avec votre coach.",
				"Entrena tu cerebro unos minutos al día con tu entrenador.",
				"Trainiere dein Gehirn jeden Tag ein paar Minuten mit deinem Coach.",
				"Allena il cervello pochi minuti al giorno con il tuo coach.",
				"コーチと一緒に毎日数分、脳をきたえよう。"}},
		{"GPUZ", "Puzzle Garden", {1, 2, 1}, DemoGameLook::Garden, {40, 150, 70},
			{"Slide the tiles and let the flower beds bloom.",
				"Faites glisser les pièces et laissez fleurir les parterres.",
				"Desliza las piezas y haz florecer los jardines.",
				"Schiebe die Teile und lass die Beete erblühen.",
				"Fai scorrere le tessere e lascia fiorire le aiuole.",
				"パネルをすべらせて花だんを咲かせよう。"}},
		{"GRCE", "Road Racer", {2, 1, 3}, DemoGameLook::Road, {190, 70, 40},
			{"Race along the coast road and beat the clock.",
				"Foncez sur la route de la côte et battez le chrono.",
				"Corre por la carretera de la costa y vence al reloj.",
				"Rase die Küstenstraße entlang und schlage die Uhr.",
				"Corri lungo la strada costiera e batti il cronometro.",
				"海ぞいの道を走りぬけ、タイムに挑もう。"}},
		{"GSDK", "Number Grid", {3, 3, 2}, DemoGameLook::Numbers, {40, 120, 180},
			{"Fill the grid so that no number repeats.",
				"Remplissez la grille sans répéter aucun chiffre.",
				"Rellena la cuadrícula sin repetir ningún número.",
				"Fülle das Gitter, ohne dass sich eine Zahl wiederholt.",
				"Riempi la griglia senza ripetere alcun numero.",
				"同じ数字が重ならないようにマスをうめよう。"}},
		{"GWRD", "Word Hunt", {4, 4, 4}, DemoGameLook::Words, {170, 150, 40},
			{"Find the hidden words before time runs out.",
				"Trouvez les mots cachés avant la fin du temps.",
				"Encuentra las palabras ocultas antes de que acabe el tiempo.",
				"Finde die versteckten Wörter, bevor die Zeit abläuft.",
				"Trova le parole nascoste prima che scada il tempo.",
				"時間切れになる前にかくれた言葉を見つけよう。"}},
	};
	// Five games in six languages give thirty packs, grouped by game and, within a game, in the
	// order of kLanguages.
	std::vector<std::pair<std::string, Pack>> packs;
	std::vector<ConfigRecord> records;
	for (const Game& g : games)
	{
		// One Pack serves all languages of a game: the pictures and names are set once, and only
		// the description changes from one copy to the next.
		Pack p;
		std::string title = g.name;
		// Only the title drawn on the cover is in capitals; p.name keeps the mixed case.
		// Conversion goes byte by byte, which suits the plain ASCII names, and the unsigned char
		// parameter keeps toupper within its defined range.
		std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return std::toupper(c); });
		DemoGamePictures art = DemoGameArt(g.look, title, g.colour);
		p.cover = art.cover;
		p.icon = art.icon;
		p.name = U16(g.name);
		// The short name is the first word: "Puzzle Garden" gives "Puzzle". "Cortex" has no space,
		// so find returns npos and substr keeps the whole name.
		p.shortName = U16(std::string(g.name).substr(0, std::string(g.name).find(' ')));
		for (int i = 0; i < 3; ++i)
			p.screenshots[i] = art.screenshots[i];
		for (int l = 0; l < 6; ++l)
		{
			p.description = U16(g.descriptions[l]);
			// Names the entry by code and language, such as GPUZ_FR.IGP. The pair takes a copy of
			// p, so overwriting the description in the next round leaves this entry alone.
			packs.push_back({std::string(g.code) + "_" + kLanguages[l] + ".IGP", p});
		}
		// The checksum the configuration holds is the English pack's.
		p.description = U16(g.descriptions[0]);
		// The running game has its packs in the textures file but no record in the configuration,
		// which therefore lists four games.
		if (std::string(g.code) == "KZVO")
			continue;
		ConfigRecord r;
		r.code = g.code;
		std::copy(g.priorities, g.priorities + 3, r.priorities);
		r.newPrice = std::string(g.code) == "GPUZ";
		r.priceList = "US:0.99;FR:0,79;DE:0,79;ES:0,79;IT:0,79;JP:115;GB:0.59;";
		// p must hold here the same fields as the _EN entry in packs. After the loop it still had
		// the Japanese text, hence the reset above; any other field changed after the loop would
		// make the checksum differ from the stored pack.
		r.md5 = Md5Hex(WritePack(p));
		records.push_back(r);
	}
	// Both files come from the same loop over the games, and the configuration is not written when
	// the textures fail.
	if (!Put(dataDir / "textures", WriteTextures(packs), files, error) ||
		!Put(dataDir / "IGPConfig", WriteConfig(records), files, error))
		return false;

	IGPHosts hosts;
	const std::string at = "127.0.0.1:" + std::to_string(StandinServer::kDefaultPort);
	hosts.catalogue = hosts.redirect = hosts.probe = at;
	return Put(dataDir / IGPHosts::FileName(), hosts.Write(), files, error);
}
