// Fills a text from a module key, and again whenever the language changes.
#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "framework/events/global_event.h"
#include "framework/language/language_manager.h"

namespace mirvo {

class LanguageComponent : public Component {
 public:
  std::string languageKey;
  /// Without one, the text on the same object.
  Ref<Text> m_text;

  void Describe(Schema& schema) override { MIRVO_FIELDS(languageKey, m_text); }

  void Init() {
    GlobalEvent::AddEvent(LanguageEventEnum::LanguageChange, {this, &LanguageComponent::ReceviceLanguageChange});
    ResetLanguage();
  }

  void ResetLanguage() {
    if (!languageKey.empty()) m_text->SetText(LanguageManager::GetContentByKey(languageKey));
  }

  void ReceviceLanguageChange() { ResetLanguage(); }

 private:
  void Start() override {
    if (!m_text) m_text = object->Get<Text>();
    Init();
  }
};

MIRVO_COMPONENT(LanguageComponent);

}  // namespace mirvo
