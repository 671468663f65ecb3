/*
 * Stands in for a source display and delays cloning it until something must be shown, changed in
 * its look or measured. Setters for plain values such as position, colour and scale record the
 * value and pass it to the clone if there is one; the matching getters prefer the clone and fall
 * back to the record. Calls that need a real object go through InternalDisplayController(), which
 * makes the clone and replays the record. Hiding or a null state destroys the clone but keeps
 * source and record, so the cycle can start again.
 */
#include "presentation/DeferredDisplayController.h"

#include <utility>

#include "foundation/Exception.h"
#include "foundation/NotImplementedException.h"

namespace town {

namespace {

constexpr const char* kNoCloning = "You should not be cloning a deferred display controller!";

}  // namespace

DeferredDisplayController::DeferredDisplayController(std::shared_ptr<IDisplayController> source,
                                                     DisplayControllerManager* dcm)
    : source(std::move(source)), dcm(dcm) {
    // The parameter of the same name has been moved from, so the member must be named through
    // this-> here and below.
    if (!this->source) throw NullReferenceException("A deferred display needs a source");
    scale = this->source->Scale();
    position = this->source->Position();
    alpha = this->source->Alpha();
    color = this->source->Color();
    flags = this->source->Flags();
    levelOfDetail = this->source->LevelOfDetail();
    billboardScale = this->source->BillboardScaling();
    defaultDisplayState = this->source->DefaultDisplayState();
    perspectiveInArt = this->source->isPerspectiveInArt();
}

// The reference is good only while the clone lives; fetch it again after anything that may call
// Destroy(). Values set directly on the clone are not recorded and are gone with it.
IDisplayController& DeferredDisplayController::InternalDisplayController() {
    if (idc) return *idc;
    idc = source->CloneAndSetVisible(dcm);
    if (billboardDelegate) idc->Billboard(billboardDelegate);
    // Position is set without a comparison, unlike the values below. Those are compared with the
    // source as it is now, so a source changed since construction does not alter what this display
    // recorded.
    idc->SetPosition(position);
    if (color != source->Color()) idc->SetColor(color);
    // Alpha follows colour because a colour carries its own alpha: a recorded red with alpha 1 and
    // a recorded alpha of 0.5 must end at 0.5, and the reverse order could overwrite it.
    if (alpha != source->Alpha()) idc->SetAlpha(alpha);
    if (scale != source->Scale()) idc->SetScale(scale);
    if (billboardScale != source->BillboardScaling()) idc->SetBillboardScaling(billboardScale);
    if (levelOfDetail != source->LevelOfDetail()) idc->SetLevelOfDetail(levelOfDetail);
    if (flags != source->Flags()) idc->SetFlags(flags);
    if (defaultDisplayState != source->DefaultDisplayState())
        idc->SetDefaultDisplayState(defaultDisplayState);
    if (perspectiveInArt != source->isPerspectiveInArt())
        idc->SetIsPerspectiveInArt(perspectiveInArt);
    return *idc;
}

IDisplayController& DeferredDisplayController::Made() const {
    return const_cast<DeferredDisplayController*>(this)->InternalDisplayController();
}

std::shared_ptr<IDisplayController> DeferredDisplayController::CloneController(
    DisplayControllerManager*) const {
    throw NotImplementedException(kNoCloning);
}

std::shared_ptr<IDisplayController> DeferredDisplayController::CloneWithHitMesh(
    DisplayControllerManager*, const std::string&, bool) const {
    throw NotImplementedException(kNoCloning);
}

std::shared_ptr<IDisplayController> DeferredDisplayController::CloneAndSetVisible(
    DisplayControllerManager*) const {
    throw NotImplementedException(kNoCloning);
}

void DeferredDisplayController::AddDisplayState(const DictPtr& dict) {
    InternalDisplayController().AddDisplayState(dict);
}

// Asking does not create a clone, so polling visibility costs nothing for a display not yet
// needed.
bool DeferredDisplayController::Visible() const { return idc && idc->Visible(); }

void DeferredDisplayController::SetVisible(bool visible) {
    if (visible) {
        InternalDisplayController().SetVisible(true);
    } else {
        // Hiding releases the clone instead of keeping it hidden; showing again makes a new one
        // from the recorded values.
        Destroy();
    }
}

float DeferredDisplayController::Alpha() const { return idc ? idc->Alpha() : alpha; }

void DeferredDisplayController::SetAlpha(float value) {
    // Recorded even while a clone exists, so that the next clone starts from the latest value. The
    // other recording setters follow the same pattern.
    alpha = value;
    if (idc) idc->SetAlpha(value);
}

platform::Color DeferredDisplayController::Color() const { return idc ? idc->Color() : color; }

void DeferredDisplayController::SetColor(platform::Color value) {
    color = value;
    if (idc) idc->SetColor(value);
}

bool DeferredDisplayController::IsDestroyed() const { return !idc || idc->IsDestroyed(); }

bool DeferredDisplayController::Intersects(const platform::Ray& ray) const {
    return Made().Intersects(ray);
}

std::shared_ptr<QuadHitObject> DeferredDisplayController::HitObject() const {
    return Made().HitObject();
}

void DeferredDisplayController::DisplayState(const std::optional<std::string>& state) {
    if (!state) {
        Destroy();
        return;
    }
    // The state is not recorded here: after a Destroy() the owner has to set it again.
    InternalDisplayController().DisplayState(state);
}

void DeferredDisplayController::ChangeMesh(const std::optional<std::string>& state,
                                           const std::optional<std::string>& meshName) {
    if (!state) {
        Destroy();
        return;
    }
    InternalDisplayController().ChangeMesh(state, meshName);
}

void DeferredDisplayController::UpdateMaterialOrTexture(
    const std::optional<std::string>& material) {
    if (!material) {
        Destroy();
        return;
    }
    InternalDisplayController().UpdateMaterialOrTexture(material);
}

void DeferredDisplayController::SetMaskPercentage(float pct) {
    // Makes a clone even for a percentage of zero, and the value lives only in that clone.
    InternalDisplayController().SetMaskPercentage(pct);
}

std::optional<std::string> DeferredDisplayController::GetDisplayState() const {
    return idc ? idc->GetDisplayState() : std::nullopt;
}

std::optional<std::string> DeferredDisplayController::MaterialName() const {
    return idc ? idc->MaterialName() : std::nullopt;
}

platform::Vector3 DeferredDisplayController::Position() const {
    return idc ? idc->Position() : position;
}

void DeferredDisplayController::SetPosition(platform::Vector3 value) {
    position = value;
    if (idc) idc->SetPosition(value);
}

// The node comes from the clone, so a kept pointer must not be used after the clone is destroyed.
platform::Transform* DeferredDisplayController::Transform() const { return Made().Transform(); }

platform::Vector3 DeferredDisplayController::BillboardScaling() const {
    return idc ? idc->BillboardScaling() : billboardScale;
}

void DeferredDisplayController::SetBillboardScaling(platform::Vector3 value) {
    billboardScale = value;
    if (idc) idc->SetBillboardScaling(value);
}

platform::Vector3 DeferredDisplayController::Scale() const { return idc ? idc->Scale() : scale; }

void DeferredDisplayController::SetScale(platform::Vector3 value) {
    scale = value;
    if (idc) idc->SetScale(value);
}

platform::Vector3 DeferredDisplayController::Forward() const { return Made().Forward(); }

platform::Vector3 DeferredDisplayController::Up() const { return Made().Up(); }

float DeferredDisplayController::Width() const { return Made().Width(); }

float DeferredDisplayController::Height() const { return Made().Height(); }

int32_t DeferredDisplayController::LevelOfDetail() const {
    return idc ? idc->LevelOfDetail() : levelOfDetail;
}

void DeferredDisplayController::SetLevelOfDetail(int32_t value) {
    levelOfDetail = value;
    if (idc) idc->SetLevelOfDetail(value);
}

int32_t DeferredDisplayController::NumberOfLevelsOfDetail() const {
    return Made().NumberOfLevelsOfDetail();
}

int32_t DeferredDisplayController::MaxLevelOfDetail() const { return Made().MaxLevelOfDetail(); }

bool DeferredDisplayController::isVisible() const { return idc && idc->isVisible(); }

std::string DeferredDisplayController::DefaultDisplayState() const {
    return idc ? idc->DefaultDisplayState() : defaultDisplayState;
}

void DeferredDisplayController::SetDefaultDisplayState(const std::string& value) {
    defaultDisplayState = value;
    if (idc) idc->SetDefaultDisplayState(value);
}

bool DeferredDisplayController::isPerspectiveInArt() const {
    return idc ? idc->isPerspectiveInArt() : perspectiveInArt;
}

void DeferredDisplayController::SetIsPerspectiveInArt(bool value) {
    perspectiveInArt = value;
    if (idc) idc->SetIsPerspectiveInArt(value);
}

void DeferredDisplayController::Billboard(const BillboardDelegate& rule) {
    // Kept so that each later clone gets the rule before its position is set.
    billboardDelegate = rule;
    if (idc) idc->Billboard(rule);
}

void DeferredDisplayController::OnUpdate(platform::Camera* sceneCamera,
                                         ParticleSystemManager* psm) {
    if (idc) idc->OnUpdate(sceneCamera, psm);
}

void DeferredDisplayController::Destroy() {
    if (!idc) return;
    // Destroyed explicitly before the pointer is dropped, since others may still share the clone
    // through CurrentClone() and a reset alone would leave it alive.
    idc->Destroy();
    idc.reset();
}

void DeferredDisplayController::AttachGUIElementToTarget(KXGUIElement* element,
                                                         const std::string& target) {
    InternalDisplayController().AttachGUIElementToTarget(element, target);
}

DisplayControllerFlags DeferredDisplayController::Flags() const {
    return idc ? idc->Flags() : flags;
}

void DeferredDisplayController::SetFlags(DisplayControllerFlags value) {
    flags = value;
    if (idc) idc->SetFlags(value);
}

}  // namespace town
