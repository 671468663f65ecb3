/*
 * Forwards a signature verdict to whichever ad manager is the newest when it arrives.
 */
#include "services/ads/AdSignatureVerdicts.h"

#include "services/ads/KXUpsightADManager.h"

namespace town {

void AdSignatureVerdicts::SignatureValidated(bool valid) {
    if (KXUpsightADManager* manager = KXUpsightADManager::Instance())
        manager->SignatureValidated(valid);
}

}  // namespace town
