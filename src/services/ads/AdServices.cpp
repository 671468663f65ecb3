#include "services/ads/AdServices.h"

#include "backend/services/CirrantCommunityEventManager.h"
#include "services/ads/KXUpsightADManager.h"

namespace town {

void InstallAdRegistries() {
    CirrantCommunityEventManager::SetSignatureHandler([](bool valid) {
        if (KXUpsightADManager* manager = KXUpsightADManager::Instance())
            manager->SignatureValidated(valid);
    });
}

}  // namespace town
