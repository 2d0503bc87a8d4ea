/*
 * Keeps windows in two tables by name, open and hidden, and moves them between the two as they
 * open and close. Opening takes a hidden window or creates one, pauses the top window of its type,
 * puts the new one on its stack and layer, runs OnOpen and starts the enter animation. Closing
 * takes the window out of the open table at once, but it leaves its stack and joins the hidden
 * ones only in FinishClose, after any exit animation. The stack, layer and animation managers are
 * components of one root object, which Init finds or creates.
 */
#include "framework/ui/ui_manager.h"
#include "engine/render/canvas.h"

#include <algorithm>
#include <map>

#include "engine/core/guarded_action.h"
#include "engine/core/logger.h"
#include "engine/core/per_run.h"
#include "framework/records/record_manager.h"
#include "framework/resources/game_object_manager.h"
#include "framework/resources/resource_manager.h"
#include "framework/ui/ui_anim_manager.h"
#include "framework/ui/ui_layer_manager.h"
#include "framework/ui/ui_system_event.h"
#include "meta/chests/treasure_chest_window.h"

namespace mirvo {
namespace {

using WindowList = std::vector<Ref<UIWindowBase>>;
using WindowsByName = std::map<std::string, WindowList, std::less<>>;

/// A window is in one of the two tables, or in neither during its exit animation.
struct Windows {
  Ref<Object> s_UIManagerGo;
  WindowsByName s_UIs;
  WindowsByName s_hideUIs;
};

Windows& State() { return PerRun<Windows>(); }

std::string TemplatePath(std::string_view name) { return fmt::format("UI/{0}/{0}", name); }

std::span<const Ref<UIWindowBase>> Named(const WindowsByName& table, std::string_view name) {
  const auto found = table.find(name);
  if (found == table.end()) return {};
  return found->second;
}

Ref<UIWindowBase> LastNamed(const WindowsByName& table, std::string_view name) {
  const auto windows = Named(table, name);
  return windows.empty() ? nullptr : windows.back();
}

Ref<UIWindowBase> GetHideUI(std::string_view name) { return LastNamed(State().s_hideUIs, name); }

void AddUI(Ref<UIWindowBase> window) {
  State().s_UIs[window->UIName()].push_back(window);
  window->Show();
}

// Throws when the window is not in the open table, which includes one that is playing its exit
// animation. The two messages tell an unknown name from a known name without this window.
void RemoveUI(Ref<UIWindowBase> window) {
  if (!window) throw std::invalid_argument("UIManager: RemoveUI error l_UI is null: !");
  const auto found = State().s_UIs.find(window->UIName());
  const bool nameIsKnown = found != State().s_UIs.end();
  if (nameIsKnown && std::erase(found->second, window) > 0) return;
  throw std::logic_error(fmt::format("UIManager: RemoveUI error dont find {}: ->{}<-  {}",
                                     nameIsKnown ? "UI" : "UI name", window->UIName(), window->object->Path()));
}

void AddHideUI(Ref<UIWindowBase> window) {
  State().s_hideUIs[window->UIName()].push_back(window);
  window->Hide();
}

void RemoveHideUI(Ref<UIWindowBase> window) {
  if (std::erase(State().s_hideUIs[window->UIName()], window) > 0) return;
  throw std::logic_error(
      fmt::format("UIManager: RemoveUI error dont find: {}  {}", window->UIName(), window->object->Path()));
}

// Starts at the number of open copies and counts up past ids in use. With ids 1 and 2 open it
// starts at 2, finds that taken and gives 3.
int GetUIID(std::string_view name) {
  const auto open = Named(State().s_UIs, name);
  int id = static_cast<int>(open.size());
  while (std::ranges::any_of(open, [id](const Ref<UIWindowBase>& window) { return window->UIID() == id; })) ++id;
  return id;
}

}  // namespace

void UIManager::Init() {
  Ref<Object>& root = State().s_UIManagerGo;
  if (root) return;
  root = Object::Find("UIManager");
  if (!root) root = GameObjectManager::CreateGameObject("UI/UIManager");
  root->KeepAcrossScenes();
}

Ref<Object> UIManager::UIManagerGo() {
  Init();
  return State().s_UIManagerGo;
}

// The class names need the mirvo prefix here, because the static methods of the same names hide
// them inside UIManager.
Ref<UIStackManager> UIManager::UIStackManager() { return UIManagerGo()->Get<mirvo::UIStackManager>(); }
Ref<UILayerManager> UIManager::UILayerManager() { return UIManagerGo()->Get<mirvo::UILayerManager>(); }
Ref<UIAnimManager> UIManager::UIAnimManager() { return UIManagerGo()->Get<mirvo::UIAnimManager>(); }

Ref<UIWindowBase> UIManager::OpenUIWindow(std::string_view name, UICallBack callback, Args args) {
  const Ref<UIWindowBase> top = UIStackManager()->GetLastUI(UIType::Normal);
  // A window stays on its stack until its exit animation is over, so asking for it during that
  // time gives an empty answer too.
  if (top && top->UIName() == name) return {};

  Ref<UIWindowBase> window = GetHideUI(name);
  if (!window) window = CreateUIWindow(name);
  // Read before OnUIOpen puts the new window on the stack, or the window would find and pause
  // itself.
  const Ref<UIWindowBase> below = UIStackManager()->GetLastUI(window->m_UIType);
  RemoveHideUI(window);
  // The window counts as open before OnOpen runs, so routines that OnOpen starts are tracked by
  // the window and stopped when it closes.
  AddUI(window);
  if (below) UIAnimManager()->StartPauseAnim(below);
  UIStackManager()->OnUIOpen(window);
  UILayerManager()->SetLayer(window);

  window->windowStatus = WindowStatus::OpenAnim;
  window->covered_ = false;
  UISystemEvent::Dispatch(window, UIEvent::OnOpen);
  const std::string fault = window->UIName() + " OnOpen Exception: ";
  try {
    window->OnOpen();
  } catch (const SaveRefused& refusal) {
    // What the window was to show is not kept, so it does not show: Try Again opens it again.
    Logger::Write(LogType::Exception, fault + refusal.what());
    // OnOpen may have closed the window before it threw, and a second close would throw from
    // RemoveUI.
    if (IsOpen(window)) CloseUIWindow(window, /*isPlayAnim=*/false);
    // The name is copied into a string, since the action can run after the caller's text is gone.
    HearFailedAction(refusal, [name = std::string(name), callback, args] { OpenUIWindow(name, callback, args); });
    return {};
  } catch (const std::exception& error) {
    // Any other failure is only logged, and the window goes on to its enter animation.
    Logger::Write(LogType::Exception, fault + error.what());
  }
  // A window that has closed itself in `OnOpen` would be shown again, with no way to close it.
  if (IsOpen(window)) UIAnimManager()->StartEnterAnim(window, std::move(callback), std::move(args));
  return window;
}

Ref<UIWindowBase> UIManager::CreateUIWindow(std::string_view name) {
  // Under a canvas from the start, since its pictures take their sizes as they wake.
  const Ref<Object> canvas = UIManagerGo()->GetInChildren<Canvas>()->object;
  const Ref<UIWindowBase> window =
      GameObjectManager::CreateGameObject(TemplatePath(name), canvas, Keep::Local)->Get<UIWindowBase>();
  UISystemEvent::Dispatch(window, UIEvent::OnInit);
  window->windowStatus = WindowStatus::Create;
  // A failure in OnInit is caught here, so the window is still registered and returned.
  Guarded([&] { window->Init(GetUIID(name)); }, "OnInit Exception: ");
  // A new window goes through the hidden table as well, since OpenUIWindow takes both new and
  // reused windows out of there.
  AddHideUI(window);
  UILayerManager()->SetLayer(window);
  return window;
}

void UIManager::OpenUIAsync(const std::string& name, const UICallBack& callback, const Args& args) {
  ResourceManager::LoadAsync(TemplatePath(name), Unowned([name, callback, args](const LoadState& state, const Asset&) {
                               // Calls that come before loading is done open nothing.
                               if (state.isDone) OpenUIWindow(name, callback, args);
                             }));
}

void UIManager::OpenTreasureChest(int chestType) {
  // The chest is set up by the callback, hence only after the enter animation has completed.
  OpenUIAsync<TreasureChestWindow>(
      Unowned([chestType](Ref<TreasureChestWindow> window) { window->InitTreasureChest(chestType, false); }));
}

void UIManager::CloseUIWindow(Ref<UIWindowBase> window, bool isPlayAnim, UICallBack callback, Args args) {
  // Comes first, so a window that is not open throws before anything changes. From here IsOpen is
  // false, which keeps a late end of the enter or pause animation from overwriting the closing
  // status.
  RemoveUI(window);
  window->RemoveAllListener();
  if (!isPlayAnim) return FinishClose(window);

  const auto finish = [callback = std::move(callback)](Ref<UIWindowBase> closed, const Args& objs) {
    // Guarded by itself, so that a failing callback can't leave the window standing.
    Guarded([&] { callback(closed, objs); });
    FinishClose(closed);
    // Must follow FinishClose, which takes the closed window off its stack. Before that, the
    // closed window itself could still be the top.
    RestoreTop(closed->m_UIType);
  };
  window->windowStatus = WindowStatus::CloseAnim;
  UIAnimManager()->StartExitAnim(window, Unowned(finish), std::move(args));
}

void UIManager::FinishClose(Ref<UIWindowBase> window) {
  // Routines stop before OnClose, so none of them resumes on a window that has been closed.
  window->StopOpenRoutines();
  window->windowStatus = WindowStatus::Close;
  UISystemEvent::Dispatch(window, UIEvent::OnClose);
  Guarded([&] { window->OnClose(); }, window->UIName() + " OnClose Exception: ");
  UIStackManager()->OnUIClose(window);
  // Comes last, because from here on OpenUIWindow can take the window for a new opening.
  AddHideUI(window);
}

void UIManager::RestoreTop(UIType type) {
  const Ref<UIWindowBase> top = UIStackManager()->GetLastUI(type);
  // Only a covered window enters again. If B closes in a stack of A, B and C, the top is still C,
  // which was never covered, so nothing restarts. An empty stack gives no window, and IsOpen is
  // false for that.
  if (IsOpen(top) && top->covered_) UIAnimManager()->StartEnterAnim(top);
}

void UIManager::CloseUIWindow(std::string_view name, bool isPlayAnim, UICallBack callback, Args args) {
  const Ref<UIWindowBase> window = GetUI(name);
  if (!window) return Logger::Info("CloseUIWindow Error UI ->{}<-  not Exist!", name);
  CloseUIWindow(window, isPlayAnim, std::move(callback), std::move(args));
}

void UIManager::CloseAllUI(bool isPlayAnim) {
  // From the bottom up, so that no window is restored only to be closed.
  for (const Ref<UIWindowBase>& window : OpenWindows()) {
    // The loop runs over a copy of the list, and closing one window may have closed others in it,
    // so each is checked again.
    if (IsOpen(window)) CloseUIWindow(window, isPlayAnim);
  }
}

void UIManager::CloseLastUI(UIType type) { UIStackManager()->CloseLastUIWindow(type); }

Ref<UIWindowBase> UIManager::GetUI(std::string_view name) { return LastNamed(State().s_UIs, name); }

bool UIManager::IsOpen(Ref<UIWindowBase> window) {
  return window && std::ranges::count(Named(State().s_UIs, window->UIName()), window) > 0;
}

std::vector<Ref<UIWindowBase>> UIManager::OpenWindows() {
  WindowList open;
  for (const auto& [name, windows] : State().s_UIs) open.insert(open.end(), windows.begin(), windows.end());
  // Type decides first and sibling index second, so a Normal window at index 3 comes before a
  // PopUp window at index 0.
  std::ranges::sort(open, {}, [](const Ref<UIWindowBase>& window) {
    return std::pair(window->m_UIType, window->object->SiblingIndex());
  });
  return open;
}

// Windows still playing their exit animation are counted, as they are on the stack.
int UIManager::GetNormalUICount() { return static_cast<int>(UIStackManager()->m_normalStack.size()); }

bool UIManager::IsHasUIShowing() {
  return std::ranges::any_of(State().s_UIs, [](const auto& entry) {
    return std::ranges::any_of(entry.second, [](const Ref<UIWindowBase>& window) { return window->IsLive(); });
  });
}

}  // namespace mirvo
