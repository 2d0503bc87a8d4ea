// The three ways in which a service has one instance: a plain object made on first use, a component that sits in a
// scene, and a component on a shared kept object. All are reached as `Service::Instance->Operation()`.
#pragma once

#include <stdexcept>

#include "engine/core/logger.h"
#include "engine/core/per_run.h"
#include "engine/core/strings.h"
#include "engine/scene/object.h"

namespace mirvo {

class SingletonException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// Stands for the object that `Locate` finds or makes, and acts like a pointer to it.
template <class T, T* (*Locate)()>
struct InstanceOf {
  T* Get() const { return Locate(); }
  Ref<T> operator->() const { return Locate(); }
  T& operator*() const { return *Ref<T>(Locate()); }
  explicit operator bool() const { return Locate() != nullptr; }
};

/// A plain object that is made on first use and lasts for the run.
template <class T>
class Singleton : public Tracked {
  /// A constructor can't make a virtual call, so the instance is made as this, which can. When `Init` throws there is
  /// no instance, and the next use tries again.
  struct Initialised {
    Initialised() { static_cast<Singleton&>(object).Init(); }
    T object;
  };

  static T* Locate() { return &PerRun<Initialised>().object; }

 public:
  static constexpr InstanceOf<T, &Locate> Instance{};

  virtual ~Singleton() = default;

 protected:
  Singleton() {
    if (PerRunIfMade<Initialised>()) {
      throw SingletonException("This " + TypeName(typeid(T)) + " Singleton Instance is not null !!!");
    }
  }

  virtual void Init() {}
};

/// A component that a scene supplies. A second one destroys itself.
template <class T>
class SingletonMonoBehaviour : public Component {
  static T* Locate() {
    if (!instance_) instance_ = Object::FindComponent<T>();
    if (!instance_) Logger::Error("{}is nothing", TypeName(typeid(T)));
    return instance_.Get();
  }

 public:
  static constexpr InstanceOf<T, &Locate> Instance{};

  bool isDontDestroy = false;

 protected:
  void Awake() override {
    if (CheckInstance() && isDontDestroy) object->KeepAcrossScenes();
  }

  bool CheckInstance() {
    if (this == Locate()) return true;
    DestroyComponent();
    return false;
  }

 private:
  static inline Ref<T> instance_;
};

/// A new object that scene changes leave alone, with a `T` on it.
template <class T>
Ref<T> CreateKept(std::string name) {
  const Ref<Object> object = Object::Create(std::move(name));
  object->KeepAcrossScenes();
  return object->Add<T>();
}

/// A component that is added to the kept object "DDOLGameObject" on first use.
template <class T>
class DDOLSingleton : public Component {
  static T* Locate() {
    if (!instance_) {
      constexpr const char* kName = "DDOLGameObject";
      const Ref<Object> shared = Object::Find(kName);
      instance_ = shared ? shared->Add<T>() : CreateKept<T>(kName);
    }
    return instance_.Get();
  }

 public:
  static constexpr InstanceOf<T, &Locate> Instance{};

 protected:
  void OnApplicationQuit() override { instance_ = nullptr; }

 private:
  static inline Ref<T> instance_;
};

}  // namespace mirvo
