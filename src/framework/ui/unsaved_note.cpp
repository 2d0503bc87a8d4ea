/*
 * At each update it compares whether saving is held with whether the note is showing, and acts
 * only when the two differ, so the label's text is set once per showing.
 */
#include "framework/ui/unsaved_note.h"

#include "engine/scene/schema.h"
#include "engine/text/text.h"
#include "framework/records/record_manager.h"
#include "framework/ui/not_saved_window.h"

namespace mirvo {

MIRVO_COMPONENT(UnsavedNote);

void UnsavedNote::Describe(Schema& schema) {
  MIRVO_FIELDS(note, label);
  MIRVO_HANDLERS(OnClickNote);
}

void UnsavedNote::Update() {
  const bool held = RecordManager::IsSavingHeld();
  if (note->IsActive() == held) return;
  if (held) label->SetText(GameText(RecordManager::kNotKept));
  note->SetActive(held);
}

void UnsavedNote::OnClickNote() { NotSavedWindow::Tell(RecordManager::kUnreadable, RecordManager::kPlayOn); }

}  // namespace mirvo
