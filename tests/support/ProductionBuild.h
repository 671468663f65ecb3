// Runs a test's body as a production build would (KXSettings::CirrantProduction on), restoring
// the settings after.
#pragma once

#include "services/sync/KXSettings.h"

namespace town::test {

class ProductionBuild {
  public:
    ProductionBuild() : saved(KXSettings::SaveState()) {
        KXSettings::State settings = saved;
        settings.cirrantProduction = true;
        KXSettings::RestoreState(settings);
    }
    ~ProductionBuild() { KXSettings::RestoreState(saved); }
    ProductionBuild(const ProductionBuild&) = delete;
    ProductionBuild& operator=(const ProductionBuild&) = delete;

  private:
    KXSettings::State saved;
};

}  // namespace town::test
