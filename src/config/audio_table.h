// The clip that each of the game's sounds and tunes plays.
#pragma once

#include "config/game_table.h"

namespace mirvo {

// A key's position, counted from 0, is its row number: `button` is 6, so a lookup by that key
// reads row 6. A key put in the middle moves each later one down a row, so the table's rows have
// to keep this order. The spellings matter too, as they are handed to the loader and serve for
// lookups by name.
MIRVO_ENUM(AudioKey, bg_music_level, bg_music_game1, bg_music_game2, ui_win, ui_revive, ui_lose, button, ui_life_reward,
           ui_coin_out, ui_coin_reward, ui_item_reward, ui_item_bag, switch_sound_1, switch_sound_2, candy_shuffling,
           combo_sound1, combo_sound2, combo_sound3, combo_sound4, combo_sound5, combo_sound6, combo_sound7,
           combo_sound8, combo_sound9, combo_sound10, combo_sound11, combo_sound12, candy_fall1, good, great, perfect,
           unbelievable, candy_compose, line_blast1, line_blast2, wrapped_explosion3, wrapped_explosion5, skill_shake,
           line_blast3, skill_combo, magic_compose, magic_blast, magic_shake, magic_self_blast, magic_double,
           prop_hammer, prop_brush, prop_glove, prop_glove_2, ice_1, obj_animal_out, obj_cookie, cookie_1, obj_bear,
           obstacle_heart_pie, obj_waffle_collect, obj_jelly, obj_cherry_out, obstacle_woodbox_top, obstacle_woodbox,
           Cobwe_eliminateb, obj_berrybox, obj_fishbox_3, obj_fishbox_2, obj_fishbox, obj_fish_out, obj_honeypot_2,
           obj_honeypot, obj_toaster, obj_bread_out, obj_portal, target_fly, target_reach, target_in, prop_opening,
           score_star, cheer, candy_count, ui_winStar_1, ui_winStar_2, ui_winStar_3, ui_box, ui_card_out, ui_card_fly,
           ui_card_end, ui_unlocking, ui_card_number, ui_sign7, ui_slider, ui_taira, ui_buypig, ui_painting_title,
           ui_star_fly1, ui_star_fly2, ui_star_fly3, ui_star_1, ui_star_2, ui_star_3, ui_key_out, ui_key_fly,
           ui_win_crown, ui_level_button, ui_chest_open, merrychristmas);
// Positions are column numbers in the same way, so `AudioType::name` reads column 1.
MIRVO_ENUM(AudioType, Key, name, use);
// The empty body is enough, as the base loads the table and answers the lookups.
class DataAudio : public GameTable<DataAudio, AudioKey, AudioType> {};

}  // namespace mirvo
