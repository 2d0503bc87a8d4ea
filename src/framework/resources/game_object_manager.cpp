/*
 * Instantiates templates, and recycles instances that carry a PoolObject through queues kept by
 * name. A fetch takes the front of the queue named by the path's last segment, or builds a new
 * instance when nothing is stocked. A recycle strips "(Clone)" from the object's name and queues
 * it at the back under that key, so an object is found again only if its name then equals that
 * segment. The parked_ flag and timesRecycled_ count on each object guard against queuing it twice
 * and against delayed recycles that come too late.
 */
#include "framework/resources/game_object_manager.h"

#include <deque>

#include "engine/core/logger.h"
#include "engine/core/per_run.h"
#include "engine/core/string_map.h"
#include "framework/events/timer.h"
#include "framework/resources/resource_manager.h"

namespace mirvo {
namespace {

using Pool = std::deque<Ref<PoolObject>>;

struct Pools {
  Ref<Object> s_poolParent;
  StringMap<Pool> s_objectPool_new;
};

StringMap<Pool>& PoolsByName() { return PerRun<Pools>().s_objectPool_new; }

/// The pool of that name if it has an object to give, which is then its first.
Pool* StockedPool(std::string_view name) {
  const auto found = PoolsByName().find(name);
  if (found == PoolsByName().end()) return nullptr;
  // An entry can turn empty while it waits, when its object is destroyed elsewhere. Those at the
  // front are dropped here; others stay until they reach the front.
  Pool& pool = found->second;
  while (!pool.empty() && !pool.front()) pool.pop_front();
  return pool.empty() ? nullptr : &pool;
}

}  // namespace

Ref<Object> GameObjectManager::CreateGameObject(std::string_view path, Ref<Object> parent, Keep keep) {
  const auto prefab = ResourceManager::Load<Template>(path);
  if (!prefab) throw std::runtime_error(fmt::format("CreateGameObject error dont find :{}", path));
  return CreateGameObject(prefab, parent, keep);
}

Ref<Object> GameObjectManager::CreateGameObject(Template prefab, Ref<Object> parent, Keep keep) {
  if (!prefab) throw std::invalid_argument("CreateGameObject error : l_prefab  is null");
  if (keep == Keep::Local) return prefab.Instantiate(parent);
  // Made without a parent first, so that attaching with Keep::World has a world placement to
  // preserve.
  const Ref<Object> object = prefab.Instantiate();
  if (parent) object->SetParent(parent, Keep::World);
  return object;
}

Ref<PoolObject> GameObjectManager::GetPoolObject(std::string_view path, Ref<Object> parent) {
  Ref<PoolObject> pooled;
  if (Pool* pool = StockedPool(LastSegment(path))) {
    pooled = pool->front();
    pool->pop_front();
    pooled->parked_ = false;
    // Called for an empty parent too, unlike in CreatePoolObject: a pooled object hangs under
    // PoolParent and has to leave it.
    pooled->object->SetParent(parent, Keep::World);
    // With SetActive off the object was never deactivated and still stands where parking left it,
    // until OnFetch or the caller places it.
    if (pooled->SetActive) pooled->object->SetActive(true);
  } else {
    pooled = CreatePoolObject(path, parent);
  }
  pooled->OnFetch();
  return pooled;
}

void GameObjectManager::DestroyPoolObject(Ref<PoolObject> pooled) {
  Object& object = *pooled->object;
  // Checked before anything changes, so a repeated call leaves the pool as it was.
  if (pooled->parked_) throw std::logic_error("DestroyPoolObject:-> Repeat Destroy GameObject !" + object.Path());
  // An object named "Enemy(Clone)" goes to the pool "Enemy".
  std::string key = ReplaceAll(object.name, "(Clone)", "");
  PoolsByName()[key].push_back(pooled);
  pooled->parked_ = true;
  ++pooled->timesRecycled_;

  if (pooled->SetActive) {
    object.SetActive(false);
  } else {
    object.SetPosition(s_OutOfRange);
  }
  // The object is already queued and marked as parked here, so recycling it again from OnRecycle
  // throws.
  pooled->OnRecycle();
  object.name = std::move(key);
  object.SetParent(PoolParent(), Keep::World);
}

void GameObjectManager::DestroyPoolObject(Ref<PoolObject> pooled, float delay) {
  // The count tells whether the same use is still going on. Asked for at count 2, the recycling
  // does nothing once the count is 3, even if the object has been fetched again.
  const auto recycle = [pooled, use = pooled->timesRecycled_] {
    if (pooled->timesRecycled_ == use) DestroyPoolObject(pooled);
  };
  // Asked for while the object is parked, the recycling would strike whoever fetches it next.
  if (!pooled->parked_) Timer::DelayCallBack(delay, {pooled, recycle});
}

Ref<PoolObject> GameObjectManager::CreatePoolObject(std::string_view path, Ref<Object> parent) {
  const auto prefab = ResourceManager::Load<Template>(path);
  if (!prefab) throw std::runtime_error(fmt::format("CreatPoolObject error dont find : ->{}<-", path));
  // The prototype is checked before instantiation, so a wrong template leaves no stray object
  // behind.
  if (!prefab.Prototype().Get<PoolObject>()) {
    throw std::runtime_error(fmt::format("CreatPoolObject error : ->{}<- not is PoolObject !", path));
  }
  const Ref<Object> object = prefab.Instantiate();
  const Ref<PoolObject> pooled = object->Get<PoolObject>();
  pooled->OnCreate();
  if (parent) object->SetParent(parent, Keep::World);
  object->SetActive(true);
  return pooled;
}

void GameObjectManager::CreatePoolObjectAsync(const std::string& path, Callback<Ref<PoolObject>> callBack,
                                              Ref<Object> parent) {
  // The path is captured by copy because the caller's string may be gone when the load ends. The
  // asset passed in goes unused: CreatePoolObject looks the template up by path again.
  ResourceManager::LoadAsync(path, Unowned([path, callBack, parent](const LoadState& state, const Asset&) {
                               if (state.isDone) callBack(CreatePoolObject(path, parent));
                             }));
}

// The new object gets OnCreate and OnRecycle but no OnFetch until it is first taken from the pool.
void GameObjectManager::PutPoolObject(std::string_view path) { DestroyPoolObject(CreatePoolObject(path)); }

bool GameObjectManager::IsExist_New(std::string_view objectName) {
  if (objectName.empty()) Logger::Error("IsExist_New error : objectName is null!");
  return StockedPool(objectName) != nullptr;
}

void GameObjectManager::CleanPool_New() {
  while (!PoolsByName().empty()) CleanPoolByName_New(PoolsByName().begin()->first);
}

void GameObjectManager::CleanPoolByName_New(std::string_view name) {
  const auto found = PoolsByName().find(name);
  if (found == PoolsByName().end()) return;
  // The pool leaves the map before its hooks run, so a hook that parks or fetches objects can't
  // disturb the loop below.
  const auto entry = PoolsByName().extract(found);
  for (const Ref<PoolObject>& pooled : entry.mapped()) {
    if (!pooled) continue;
    pooled->OnObjectDestroy();
    pooled->object->Destroy();
  }
}

Ref<Object> GameObjectManager::PoolParent() {
  Ref<Object>& parent = PerRun<Pools>().s_poolParent;
  if (!parent) {
    parent = Object::Create("ObjectPool");
    parent->KeepAcrossScenes();
  }
  return parent;
}

}  // namespace mirvo
