// The card show's camera file over arbitrary bytes: TinyXML parses them, the show reads the keys of its
// "EventNode" elements (nested "camera" elements bounded in depth) and the key list then moves a node
// through the whole show, frame by frame, as the show's camera moves. Nothing may crash, hang or read
// past the text, whatever the numbers and interpolation kinds the file gives.
#include <cstddef>
#include <cstdint>
#include <string>

#include <tinyxml.h>

#include "core/LogText.h"
#include "itemwindows/GachaItemSelectAniLayer.h"
#include "platform/core/ref.h"
#include "platform/scene/node.h"
#include "render/EventKeyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CLogText::m_bLogEnable = false;
    const std::string text(reinterpret_cast<const char*>(data), size);
    TiXmlDocument doc;
    doc.Parse(text.c_str());
    CGachaItemSelectAniLayer* show = CGachaItemSelectAniLayer::create();
    if (!show) return 0;
    show->retain();
    show->ReadCameraAniWithXMLDoc(doc);
    if (CEventKeyList* keys = show->GetCameraKeys()) {
        plat::scene::Node* camera = plat::scene::Node::create();
        camera->retain();
        keys->SetTargetNode(camera);
        const float frames = CGachaItemSelectAniLayer::kDuration * CGachaItemSelectAniLayer::kKeyFramesPerSecond;
        int last = 0;
        for (float frame = 0; frame <= frames; frame += 1.0f) {
            keys->UpdateObjByXformData(camera, frame, last);
            last = static_cast<int>(frame);
        }
        keys->SetTargetNode(nullptr);
        camera->release();
    }
    show->release();
    plat::core::PoolManager::drain();
    return 0;
}
