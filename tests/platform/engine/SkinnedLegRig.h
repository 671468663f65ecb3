// A tiny skinned rig for the skeletal tests: a doll with hips and two legs, each leg a quad
// hanging down from its hip, weighted wholly to its leg bone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/BoneWeight.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/engine/animation/Animation.h"

namespace town::platform::testing_rig {

struct SkinnedLegRig {
    SceneObjectPtr doll;
    SceneObjectPtr hips;
    SceneObjectPtr legLeft;
    SceneObjectPtr legRight;
    SceneObjectPtr body;
    std::shared_ptr<SkinnedMeshRenderer> skin;
    std::shared_ptr<Animation> animation;

    // Legs at x = -1 (left) and x = +1 (right), each a quad 1 wide from y = 0 down to y = -4;
    // vertices 0-3 belong to the left leg, 4-7 to the right.
    static SkinnedLegRig Make(SceneGraph& scene) {
        SkinnedLegRig rig;
        rig.doll = scene.CreateObject("doll");
        rig.hips = scene.CreateObject("hips");
        rig.hips->SetParent(rig.doll.get(), false);
        rig.legLeft = scene.CreateObject("leg_l");
        rig.legLeft->SetParent(rig.hips.get(), false);
        rig.legLeft->transform().SetLocalPosition(Vector3(-1, 0, 0));
        rig.legRight = scene.CreateObject("leg_r");
        rig.legRight->SetParent(rig.hips.get(), false);
        rig.legRight->transform().SetLocalPosition(Vector3(1, 0, 0));
        rig.body = scene.CreateObject("body");
        rig.body->SetParent(rig.doll.get(), false);

        auto mesh = std::make_shared<Mesh>();
        mesh->name = "legs";
        std::vector<Vector3> vertices;
        std::vector<BoneWeight> weights;
        for (int leg = 0; leg < 2; ++leg) {
            const float x = leg == 0 ? -1.0f : 1.0f;
            for (Vector3 v : {Vector3(x - 0.5f, 0, 0), Vector3(x - 0.5f, -4, 0),
                              Vector3(x + 0.5f, 0, 0), Vector3(x + 0.5f, -4, 0)}) {
                vertices.push_back(v);
                BoneWeight w;
                w.boneIndex0 = leg;
                w.weight0 = 1.0f;
                weights.push_back(w);
            }
        }
        mesh->SetVertices(vertices);
        mesh->SetTriangles(std::vector<int32_t>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7});
        mesh->SetBoneWeights(weights);
        mesh->SetBindposes(std::vector<Matrix4x4>{rig.legLeft->transform().worldToLocalMatrix(),
                                                  rig.legRight->transform().worldToLocalMatrix()});
        rig.skin = rig.body->AddComponent<SkinnedMeshRenderer>();
        rig.skin->sharedMesh = mesh;
        rig.skin->bones = {rig.legLeft, rig.legRight};
        rig.skin->rootBone = rig.hips;
        rig.animation = rig.doll->AddComponent<Animation>();
        rig.animation->playAutomatically = false;
        return rig;
    }

    // A 1 s walk: the legs swing about the x axis to +-30 degrees at 0.25 s and 0.75 s.
    static std::shared_ptr<AnimationClip> Walk() {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "walk";
        clip->length = 1.0f;
        clip->wrapMode = WrapMode::Loop;
        for (int leg = 0; leg < 2; ++leg) {
            const float sign = leg == 0 ? 1.0f : -1.0f;
            BoneCurve curve;
            curve.path = leg == 0 ? "hips/leg_l" : "hips/leg_r";
            const float angles[] = {0, 30, 0, -30, 0};
            for (int k = 0; k < 5; ++k) {
                curve.rotation.push_back(
                    {0.25f * float(k), Quaternion::Euler(sign * angles[k], 0.0f, 0.0f)});
            }
            clip->SetCurve(curve);
        }
        return clip;
    }
};

}  // namespace town::platform::testing_rig
