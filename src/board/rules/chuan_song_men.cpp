/*
 * Flashes a light by switching it on and having a timer switch it off a tenth of a second later.
 */
#include "board/rules/chuan_song_men.h"

#include "engine/scene/schema.h"
#include "framework/events/timer.h"

namespace mirvo {

MIRVO_COMPONENT(ChuanSongMen);

void ChuanSongMen::Describe(Schema& schema) { MIRVO_FIELDS(light); }

void ChuanSongMen::Show() {
  constexpr float kFlashTime = 0.1f;
  light->SetActive(true);
  Timer::DelayCallBack(kFlashTime, {this, [this] { light->SetActive(false); }});
}

}  // namespace mirvo
