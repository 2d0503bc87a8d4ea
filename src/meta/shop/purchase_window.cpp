/*
 * Fills the window's three texts from the language manager, and neither reads nor changes the
 * player's gold.
 */
#include "meta/shop/purchase_window.h"

#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "framework/language/language_manager.h"

namespace mirvo {

MIRVO_COMPONENT(PurchaseWindow);

void PurchaseWindow::Describe(Schema& schema) {
  UIWindowBase::Describe(schema);
  MIRVO_FIELDS(Purchase_title, Purchase_info, Purchase_btn);
}

void PurchaseWindow::OnOpen() {
  // The texts are looked up at each opening, so they follow the language in use then.
  Purchase_title->SetText(LanguageManager::GetTextByKey(LanguageENKey::Purchase_title));
  Purchase_info->SetText(LanguageManager::GetTextByKey(LanguageENKey::Purchase_info));
  Purchase_btn->SetText(LanguageManager::GetTextByKey(LanguageENKey::Purchase_btn));
}

}  // namespace mirvo
