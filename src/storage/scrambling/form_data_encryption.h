#pragma once

#include "storage/downloads/download_request.h"
#include "storage/scrambling/basic_encryption.h"

/// Scrambles the form fields that have `doEncrypt` on, and unscrambles them.
class FormDataEncryption {
public:
    using Completion = std::function<void(DownloadRequest&)>;
    /// The name of one field that carries all the flagged ones. With none, each is converted in its place.
    using SingleEntryKey = std::optional<std::string>;

    /// Starts a pass over the request's fields, which takes some frames if any is long. It goes on without this
    /// object. A pass that fails logs an error and never completes.
    FormDataEncryption(std::shared_ptr<DownloadRequest> downloadRequest, Completion onComplete);

    static void EncryptImmediate(std::vector<FormDataEntry>& formData,
                                 const BasicEncryption::KeyOverride& encryptionKeyOverride = {},
                                 const SingleEntryKey& singleEncryptedEntryKey = {});
    static void DecryptImmediate(std::vector<FormDataEntry>& formData,
                                 const BasicEncryption::KeyOverride& encryptionKeyOverride = {},
                                 const SingleEntryKey& singleEncryptedEntryKey = {});

private:
    void Continue();
    std::string& CurrentText() const;
    /// Stores the result and moves on to the next text; false when the scrambling failed.
    bool Accept(const std::string& scrambled);

    std::shared_ptr<DownloadRequest> request;
    Completion _onComplete;
    int _changeIndex = 0;
    bool _isAtValue = false;
};
