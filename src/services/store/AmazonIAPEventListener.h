// The one listener of the Amazon store's in-app purchasing events, made on first use.
#pragma once

namespace town {

class AmazonIAPEventListener {
  public:
    // The plug-in class that the listener hears from; asked to create its instance at start-up.
    static constexpr const char* kPluginClass = "com.kesto.purchasing.AmazonPurchasePlugin";

    static AmazonIAPEventListener& getInstance();

    AmazonIAPEventListener(const AmazonIAPEventListener&) = delete;
    AmazonIAPEventListener& operator=(const AmazonIAPEventListener&) = delete;

  private:
    AmazonIAPEventListener() = default;
};

}  // namespace town
