// Choosing the buffer's format, packing textures and drawing them into the render texture.
#include "gui/toolkit/atlas/RenderTextureBuffer.h"

#include <string>

#include "foundation/MVUtils.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Rect.h"
#include "platform/engine/resources/Resources.h"

namespace town {

using platform::RenderTextureFormat;
using platform::Vector2;

// Packs many small textures into one render texture. Create picks a colour format the device
// supports, makes the buffer at the size of the quality mode and then makes the packer. AddTexture
// queues records, placing them at once or leaving that for later, and UpdateRenderTexture draws
// the queue and empties it. Create has to succeed before textures are accepted.
RenderTextureBuffer::QualityModeSettings RenderTextureBuffer::SettingsForMode(QualityMode mode) {
    switch (mode) {
        case QualityMode::VeryLow:
        case QualityMode::Low:
            return {1024, 1024, 0};
        case QualityMode::Medium:
            return {2048, 2048, 0};
        case QualityMode::High:
        case QualityMode::VeryHigh:
            return {4096, 4096, 0};
    }
    return {};
}

const char* RenderTextureBuffer::ModeName(QualityMode mode) {
    switch (mode) {
        case QualityMode::VeryLow:
            return "VeryLow";
        case QualityMode::Low:
            return "Low";
        case QualityMode::Medium:
            return "Medium";
        case QualityMode::High:
            return "High";
        case QualityMode::VeryHigh:
            return "VeryHigh";
    }
    return "";
}

RenderTextureFormat RenderTextureBuffer::FindFirstSupported(
    std::initializer_list<RenderTextureFormat> tests) {
    for (RenderTextureFormat format : tests) {
        if (platform::RenderTexture::SupportsRenderTextureFormat(format)) return format;
    }
    // The depth format doubles as the "none found" answer, which CheckValidFormatFound tests for.
    return INVALID_FORMAT;
}

// Tries the format list of one quality and calls itself with the next quality up when nothing in
// it is supported. If Medium fails, for example, ARGB32 and ARGBFloat are tried for High. The
// recursion ends in the default case once the value passes VeryHigh, and mTextureFormat is then
// still INVALID_FORMAT.
bool RenderTextureBuffer::FindBestSupportedFormatsWithAlpha(QualityMode q) {
    using F = RenderTextureFormat;
    switch (q) {
        case QualityMode::VeryLow:
        case QualityMode::Low:
            mTextureFormat = FindFirstSupported({F::ARGB1555, F::ARGB4444, F::ARGB2101010});
            break;
        case QualityMode::Medium:
            mTextureFormat = FindFirstSupported({F::ARGB4444, F::ARGB32, F::ARGBHalf});
            break;
        case QualityMode::High:
        case QualityMode::VeryHigh:
            mTextureFormat = FindFirstSupported({F::ARGB32, F::ARGBFloat});
            break;
        default:
            return false;  // above VeryHigh (or below VeryLow): nothing left to try
    }
    if (CheckValidFormatFound()) return true;
    MVUtils::ErrorLog(
        Value(std::string("No Valid Render Format Found For Quality: ") + ModeName(q)));
    return FindBestSupportedFormatsWithAlpha(static_cast<QualityMode>(static_cast<int32_t>(q) + 1));
}

bool RenderTextureBuffer::Create(QualityMode mode, bool clearBuffer) {
    // A buffer in the depth format could hold no colours: none is made.
    if (!FindBestSupportedFormatsWithAlpha(mode)) return false;
    // The size follows the requested mode even when the format came from a higher one: Low stays
    // 1024 x 1024 with a format found for Medium.
    const QualityModeSettings settings = SettingsForMode(mode);
    mRenderBuffer = std::make_shared<platform::RenderTexture>(
        settings.Width, settings.Height, settings.Depth, mTextureFormat,
        platform::RenderTextureReadWrite::Linear);
    mRenderBuffer->useMipMap = false;
    if (!mRenderBuffer->Create()) {
        MVUtils::ErrorLog(Value("RenderTexture failed to be created"));
        return false;
    }
    if (clearBuffer) {
        platform::Graphics::SetRenderTarget(mRenderBuffer.get());
        platform::Graphics::Clear(true, true, platform::Color::white);
        platform::Graphics::SetRenderTarget(nullptr);
    }
    // Made last, because AddTexture takes a present packer as the sign that the buffer can be
    // used.
    mMapTree = std::make_unique<UVMapTree>(
        Vector2(static_cast<float>(settings.Width), static_cast<float>(settings.Height)), -1);
    return true;
}

bool RenderTextureBuffer::AddTexture(std::shared_ptr<platform::Texture> tx, bool destroyAfterLoad,
                                     bool processImmidiatly) {
    if (!tx || tx->width() == 0 || !mMapTree) return false;
    std::unique_ptr<PendingTextures> record = CreatePending();
    record->texture = std::move(tx);
    record->destroyOnLoad = destroyAfterLoad;
    record->processImmidiatly = processImmidiatly;
    if (processImmidiatly) {
        // Placing now reserves the area and fills record->uvs, so the caller learns at once
        // whether there is room. Without it the result true means only that the texture was
        // queued.
        const Vector2 size(static_cast<float>(record->texture->width()),
                           static_cast<float>(record->texture->height()));
        if (!mMapTree->AddTexture(size, record->uvs)) {
            ReturnPending(std::move(record));
            return false;
        }
    }
    if (mTexturesToAdd.capacity() == 0) mTexturesToAdd.reserve(2);
    mTexturesToAdd.push_back(std::move(record));
    return true;
}

// Render target and matrix are shared drawing state, so both are put back after the loop; the push
// and the pop must stay paired.
void RenderTextureBuffer::UpdateRenderTexture() {
    if (mTexturesToAdd.empty() || !mRenderBuffer) return;
    platform::Graphics::SetRenderTarget(mRenderBuffer.get());
    platform::Graphics::PushMatrix();
    // Bottom is the height and top is 0, so y runs downward and uvs can serve directly as the
    // top-left corner of the drawn rectangle.
    platform::Graphics::LoadPixelMatrix(0.0f, static_cast<float>(mRenderBuffer->width()),
                                        static_cast<float>(mRenderBuffer->height()), 0.0f);
    for (const auto& record : mTexturesToAdd) {
        const Vector2 size(static_cast<float>(record->texture->width()),
                           static_cast<float>(record->texture->height()));
        // Records placed in AddTexture already have their position; asking the packer again would
        // take a second area for the same texture.
        if (!record->processImmidiatly && !mMapTree->AddTexture(size, record->uvs)) continue;
        const platform::Rect rect(record->uvs, size);
        MVUtils::DebugLog(Value(rect.ToString()));
        platform::Graphics::DrawTexture(rect, *record->texture);
        // Unloading has to follow the draw, which still needs the pixels.
        if (record->destroyOnLoad) platform::Resources::UnloadAsset(record->texture);
    }
    platform::Graphics::PopMatrix();
    platform::Graphics::SetRenderTarget(nullptr);
    mTexturesToAdd.clear();
}

// Reuses a returned record if there is one. Its two flags may hold old values, since Clear resets
// only texture and uvs, so AddTexture sets both.
std::unique_ptr<RenderTextureBuffer::PendingTextures> RenderTextureBuffer::CreatePending() {
    if (mPendingWarehouse.empty()) return std::make_unique<PendingTextures>();
    std::unique_ptr<PendingTextures> record = std::move(mPendingWarehouse.back());
    mPendingWarehouse.pop_back();
    return record;
}

void RenderTextureBuffer::ReturnPending(std::unique_ptr<PendingTextures> p) {
    if (!p) return;
    // Clearing drops the reference to the texture, so an idle record does not keep it alive.
    // Beyond 32 stored records the surplus one is destroyed here.
    p->Clear();
    if (mPendingWarehouse.size() < kWarehouseCapacity) mPendingWarehouse.push_back(std::move(p));
}

}  // namespace town
