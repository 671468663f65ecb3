// Saves the entity registry's class-wide tables and flag, and puts them back afterwards.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>

#include "content/EntityManager.h"

namespace town::test {

// Covers the blueprint and sheet-data tables, the marshaller and assets-initialiser tables,
// every kind's state table and machine, and MustRegenerateStates. While alive the blueprint
// and sheet tables start empty and the flag starts set, as in a fresh process.
class EntityManagerStateGuard {
  public:
    // The initialisers copy the current state before the body clears anything, so the order
    // matters. Marshallers, assets initialisers, state tables and machines are saved but left in
    // place for the test to use.
    EntityManagerStateGuard()
        : spread_(EntityManager::_pBpSpreadData),
          types_(EntityManager::TypeRegistry),
          assets_(EntityManager::AssetsInitializerTypeRegistry),
          blueprints_(EntityManager::blueprints),
          mustRegenerate_(EntityManager::MustRegenerateStates) {
        for (size_t i = 0; i < kKinds; ++i) {
            // Saves the pointer, not the table behind it: a replaced table is undone later, but
            // edits made inside the same table are not.
            savedActions_[i] = *Actions()[i];
            savedMachines_[i] = *Machines()[i];
        }
        // Replaced rather than cleared, so the dictionary held in spread_ keeps its contents.
        EntityManager::_pBpSpreadData = nullptr;
        EntityManager::blueprints.clear();
        EntityManager::MustRegenerateStates = true;
    }
    // Drops whatever was registered meanwhile. Nested guards must end in reverse order of
    // creation, or an outer state is overwritten by an inner one.
    ~EntityManagerStateGuard() {
        EntityManager::_pBpSpreadData = spread_;
        EntityManager::TypeRegistry = types_;
        EntityManager::AssetsInitializerTypeRegistry = assets_;
        EntityManager::blueprints = blueprints_;
        EntityManager::MustRegenerateStates = mustRegenerate_;
        for (size_t i = 0; i < kKinds; ++i) {
            *Actions()[i] = savedActions_[i];
            *Machines()[i] = savedMachines_[i];
        }
    }
    // A copy would restore the same saved state a second time, at its own destruction.
    EntityManagerStateGuard(const EntityManagerStateGuard&) = delete;
    EntityManagerStateGuard& operator=(const EntityManagerStateGuard&) = delete;

  private:
    // Must equal the entries in both lists; a shorter list would leave null pointers that the
    // constructor dereferences.
    static constexpr size_t kKinds = 8;
    using ActionsList = std::array<StateActionTablePtr*, kKinds>;
    using MachinesList = std::array<StateActionMachinePtr*, kKinds>;

    // Returns addresses of the static pointers, so one list serves both saving and restoring.
    static ActionsList Actions() {
        return {&EntityManager::BuildingActions, &EntityManager::AnnexActions,
                &EntityManager::DebrisActions,   &EntityManager::LandmarkActions,
                &EntityManager::ResidentActions, &EntityManager::TreasureActions,
                &EntityManager::WorkerActions,   &EntityManager::WandererActions};
    }
    // Follows the order of Actions(); slot 4 pairs UnitMachine with ResidentActions.
    static MachinesList Machines() {
        return {&EntityManager::BuildingMachine, &EntityManager::AnnexMachine,
                &EntityManager::DebrisMachine,   &EntityManager::LandmarkMachine,
                &EntityManager::UnitMachine,     &EntityManager::TreasureMachine,
                &EntityManager::WorkerMachine,   &EntityManager::WandererMachine};
    }

    DictPtr spread_;
    std::map<std::string, EntityManager::Marshaller> types_;
    std::map<std::string, EntityManager::AssetsInitializer> assets_;
    EntityManager::BlueprintTable blueprints_;
    bool mustRegenerate_;
    std::array<StateActionTablePtr, kKinds> savedActions_;
    std::array<StateActionMachinePtr, kKinds> savedMachines_;
};

}  // namespace town::test
