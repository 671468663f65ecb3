// The list of legal pages a page scene offers: each page's file name and its remote folder.
#pragma once

#include <string>
#include <vector>

namespace town {

// A data asset of the page scene, edited outside the code.
class LegalPageFiles {
  public:
    struct WebViewFile {
        // The page's file name ("terms.html"); its local copy has this name in the data folder.
        std::string fileName;
        // The remote folder that holds the current version of the page.
        std::string fileURL;
    };

    std::vector<WebViewFile> webViewFiles;
};

}  // namespace town
