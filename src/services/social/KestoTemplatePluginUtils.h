// Turns a text map into a native map for calls into the app's phone plug-ins.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace town::KestoTemplate {

class PluginUtils {
  public:
    static constexpr const char* kMapClass = "java.util.HashMap";
    static constexpr const char* kStringClass = "java.lang.String";
    static constexpr const char* kPutSignature =
        "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;";
    // The native side's frame of local references that the pairs are made in.
    static constexpr const char* kFrameClass = "JNI";
    static constexpr int64_t kLocalFrameCapacity = 50;

    // A native map holding every pair as two native strings; a null map gives an empty one.
    // The native handle of the map, 0 when the native side could not make it.
    static int64_t mapFromDictionary(const std::map<std::string, std::string>* dict);
};

}  // namespace town::KestoTemplate
