// Opens, stacks and closes the windows. A window's name is that of its class, and its template is "UI/Name/Name". It is
// made on first use, under a root that outlives scenes, and waits there hidden between two openings.
//
//   UIManager::OpenUIWindow<SettingWindow>();
//   UIManager::OpenUIAsync<BuyPropWindow>({this, [prop](Ref<BuyPropWindow> window) { window->InitBuyProp(prop); }});
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/strings.h"
#include "framework/ui/ui_stack_manager.h"
#include "framework/ui/ui_window_base.h"

namespace mirvo {

class UIAnimManager;
class UILayerManager;

class UIManager {
 public:
  /// Sets the root up, once. Any other use does so too.
  static void Init();

  /// Pauses the top window of the same type. The callback follows the enter animation. When the window is on top of the
  /// `Normal` stack already, nothing happens and the answer is empty.
  static Ref<UIWindowBase> OpenUIWindow(std::string_view name, UICallBack callback = {}, Args args = {});
  template <class T>
  static Ref<T> OpenUIWindow() {
    return OpenUIWindow(NameOf<T>()).template As<T>();
  }

  /// Opens the window once its template has loaded, which is in a later frame.
  static void OpenUIAsync(const std::string& name, const UICallBack& callback = {}, const Args& args = {});
  template <class T>
  static void OpenUIAsync(Callback<Ref<T>> callback = {}) {
    OpenUIAsync(NameOf<T>(), Unowned([callback](Ref<UIWindowBase> window, const Args&) { callback(window.As<T>()); }));
  }

  /// 1 is the star chest, 2 the level chest and 3 the limited-time chest.
  static void OpenTreasureChest(int chestType);

  /// Only a close with animation calls back and restores the window below. Throws for a window that is not open.
  static void CloseUIWindow(Ref<UIWindowBase> window, bool isPlayAnim = true, UICallBack callback = {}, Args args = {});
  /// Closes the last open window of that name, if there is one.
  static void CloseUIWindow(std::string_view name, bool isPlayAnim = true, UICallBack callback = {}, Args args = {});
  template <class T>
  static void CloseUIWindow(bool isPlayAnim = true, UICallBack callback = {}, Args args = {}) {
    CloseUIWindow(NameOf<T>(), isPlayAnim, std::move(callback), std::move(args));
  }
  template <class T>
  static void CloseIfOnTop(UIType type = UIType::Normal) {
    if (IsOnTop<T>(type)) CloseUIWindow<T>();
  }
  static void CloseAllUI(bool isPlayAnim = false);
  /// What the back key does: the top window's `OnClickClose`.
  static void CloseLastUI(UIType type = UIType::Normal);

  /// The last open window of that name; empty when there is none.
  static Ref<UIWindowBase> GetUI(std::string_view name);
  template <class T>
  static Ref<T> GetUI() {
    return GetUI(NameOf<T>()).template As<T>();
  }
  template <class T>
  static bool IsOnTop(UIType type = UIType::Normal) {
    return bool(UIStackManager()->GetLastUI(type).As<T>());
  }
  /// From its opening until it begins to close, paused or not.
  static bool IsOpen(Ref<UIWindowBase> window);
  /// From the bottom to the top.
  static std::vector<Ref<UIWindowBase>> OpenWindows();
  static int GetNormalUICount();
  /// Whether any open window is in view.
  static bool IsHasUIShowing();

  static Ref<Object> UIManagerGo();
  static Ref<mirvo::UIStackManager> UIStackManager();
  static Ref<mirvo::UILayerManager> UILayerManager();
  static Ref<mirvo::UIAnimManager> UIAnimManager();

 private:
  template <std::derived_from<UIWindowBase> T>
  static std::string NameOf() {
    return TypeName(typeid(T));
  }

  static Ref<UIWindowBase> CreateUIWindow(std::string_view name);
  static void FinishClose(Ref<UIWindowBase> window);
  static void RestoreTop(UIType type);
};

}  // namespace mirvo
