// Makes objects from templates, and keeps pools of those that come and go many times a second. A pool goes by the last
// segment of the template's path and outlives scenes.
//
// An object that is given a parent here keeps its position and scale in the world: the caller places it.
#pragma once

#include <string>
#include <string_view>

#include "engine/assets/template.h"
#include "framework/resources/pool_object.h"

namespace mirvo {

class GameObjectManager {
 public:
  /// Where the parked objects wait that stay active.
  static constexpr Vec2 s_OutOfRange{9000, 9000};

  /// These throw when there is no such template.
  static Ref<Object> CreateGameObject(std::string_view path, Ref<Object> parent = {}, Keep keep = Keep::World);
  static Ref<Object> CreateGameObject(Template prefab, Ref<Object> parent = {}, Keep keep = Keep::World);

  /// The object that was parked first, or else a new one.
  static Ref<PoolObject> GetPoolObject(std::string_view path, Ref<Object> parent = {});
  /// Throws for an object that is parked already.
  static void DestroyPoolObject(Ref<PoolObject> pooled);
  /// After `delay` seconds of game time, unless the object was recycled or destroyed meanwhile.
  static void DestroyPoolObject(Ref<PoolObject> pooled, float delay);

  /// Throws when there is no such template, or its root has no `PoolObject`.
  static Ref<PoolObject> CreatePoolObject(std::string_view path, Ref<Object> parent = {});
  static void CreatePoolObjectAsync(const std::string& path, Callback<Ref<PoolObject>> callBack,
                                    Ref<Object> parent = {});
  /// Stocks the pool with one more.
  static void PutPoolObject(std::string_view path);
  /// Whether an object of that name is parked.
  static bool IsExist_New(std::string_view objectName);

  static void CleanPool_New();
  static void CleanPoolByName_New(std::string_view name);

  static Ref<Object> PoolParent();
};

}  // namespace mirvo
