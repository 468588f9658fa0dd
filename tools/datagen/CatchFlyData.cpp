// The demo data of CatchFly: its tuning script with every global (more insects and
// quicker shots in the later bands).
#include "MiniGamesA.h"

bool WriteCatchFlyData(DemoOut& out)
{
	const char* const script =
		"-- CatchFly tuning: the first level of bands 1..4, then per band 0..4 the insects,\n"
		"-- their speed at the band's first level and its factor per level, the seconds\n"
		"-- between shots and its factor per level.\n"
		"k_TIME_LEVEL_1 = 15\nk_TIME_LEVEL_2 = 40\nk_TIME_LEVEL_3 = 60\nk_TIME_LEVEL_4 = 80\n"
		"k_INSECT_NUM_0 = 2\nk_INSECT_NUM_1 = 3\nk_INSECT_NUM_2 = 3\nk_INSECT_NUM_3 = 4\nk_INSECT_NUM_4 = 5\n"
		"k_SPEED_BASE_0 = 0.8\nk_SPEED_BASE_1 = 1.2\nk_SPEED_BASE_2 = 1.6\nk_SPEED_BASE_3 = 2.0\nk_SPEED_BASE_4 = 2.4\n"
		"k_SPEED_INCREASE_0 = 1.02\nk_SPEED_INCREASE_1 = 1.01\nk_SPEED_INCREASE_2 = 1.01\nk_SPEED_INCREASE_3 = 1.01\n"
		"k_SPEED_INCREASE_4 = 1.01\nk_SPEED_RAND = 0.3\n"
		"k_SPACE_BASE_0 = 2.0\nk_SPACE_BASE_1 = 1.8\nk_SPACE_BASE_2 = 1.6\nk_SPACE_BASE_3 = 1.4\nk_SPACE_BASE_4 = 1.2\n"
		"k_SPACE_REDUCE_RATE_0 = 0.99\nk_SPACE_REDUCE_RATE_1 = 0.99\nk_SPACE_REDUCE_RATE_2 = 0.99\n"
		"k_SPACE_REDUCE_RATE_3 = 0.99\nk_SPACE_REDUCE_RATE_4 = 0.99\n"
		"k_LAST_CATCH_RATE = 0.8\nk_TONGUE_TIME = 0.2\n";
	return out.Script("minigames/catchfly/catchfly_config.lua", script);
}
