/*
 * Queues requests from the calling thread and carries them out on one worker. WebService::get
 * settles a wrong scheme or a missing libcurl itself, so a request reaches WebTransfers::add only
 * once the library is open. The worker takes the queue, starts each entry and drives curl, whose
 * callbacks fill the body and progress; complete then sets the status and error, and finish raises
 * the done flag. The mutex covers the queue, the worker's start and the stop flag, while the
 * running transfers belong to the worker until it has been joined.
 */
#include "platform/net/web_request.h"

#include "platform/core/log.h"

#include "platform/net/curl_library.h"

#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

// One worker thread drives every transfer through a curl multi handle, so the
// frame never waits on the network; each request's results are written before
// its done flag is raised, and read by the main thread only after.
class WebTransfers {
public:
    static WebTransfers& get()
    {
        static WebTransfers transfers;
        return transfers;
    }

    void add(std::shared_ptr<WebRequest> request)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            incoming_.push_back(std::move(request));
            // The worker starts with the first request, under the lock so that two callers cannot
            // both start it.
            if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
        }
        // Cuts short the worker's wait in multi_poll; a wakeup sent just before that wait makes it
        // return at once, so the request is not left for the full 100 ms.
        curl_->multi_wakeup(multi_);
    }

    static void finish(WebRequest& r, std::string error)
    {
        r.error_ = std::move(error);
        r.progress_.store(1.0f, std::memory_order_relaxed);
        // This must be the last write: the release pairs with the acquire in isDone(), which makes
        // the error, status and body visible to a thread that sees true.
        r.done_.store(true, std::memory_order_release);
    }

private:
    WebTransfers() : curl_(CurlLibrary::get())
    {
        curl_->global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_->multi_init();
    }

    // The worker is joined before running_ is touched, since that map has no lock. Transfers still
    // running are released without finish, so their done flag stays false.
    ~WebTransfers()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        curl_->multi_wakeup(multi_);
        if (worker_.joinable()) worker_.join();
        for (auto& [easy, request] : running_) {
            curl_->multi_remove_handle(multi_, easy);
            curl_->easy_cleanup(easy);
        }
        curl_->multi_cleanup(multi_);
    }

    // Curl may call this many times for one body. With a cap of 4194304 bytes and 4194300 held, a
    // piece of 4 still fits and a piece of 5 ends the transfer.
    static size_t onBody(char* data, size_t size, size_t count, void* user)
    {
        auto* r = static_cast<WebRequest*>(user);
        const size_t n = size * count;
        if (r->body_.size() + n > r->limits_.maxBodyBytes) {
            r->overCap_ = true;
            return 0;  // aborts the transfer
        }
        r->body_.append(data, n);
        return n;
    }

    static int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
    {
        auto* r = static_cast<WebRequest*>(user);
        // The total is 0 while the size is unknown, so progress stays where it was and nothing is
        // divided by zero.
        if (total > 0) r->progress_.store(static_cast<float>(now) / static_cast<float>(total), std::memory_order_relaxed);
        return 0;
    }

    void start(const std::shared_ptr<WebRequest>& r)
    {
        CURL* easy = curl_->easy_init();
        if (!easy) {
            finish(*r, "cannot start a transfer");
            return;
        }
        curl_->easy_setopt(easy, CURLOPT_URL, r->url_.c_str());
        curl_->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_->easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(r->limits_.maxRedirects));
        curl_->easy_setopt(easy, CURLOPT_TIMEOUT_MS, r->limits_.timeoutMs);
        curl_->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, r->limits_.connectTimeoutMs);
        // Refuses an answer whose announced size is over the cap; onBody catches one that
        // announces no size.
        curl_->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r->limits_.maxBodyBytes));
        // Keeps curl from using signals for its time-outs, which would be unsafe beside other
        // threads.
        curl_->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_->easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
        curl_->easy_setopt(easy, CURLOPT_WRITEDATA, r.get());
        curl_->easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_->easy_setopt(easy, CURLOPT_XFERINFODATA, r.get());
        // Curl calls onProgress only when this is switched off.
        curl_->easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_->easy_setopt(easy, CURLOPT_USERAGENT, "longshot");
        // The map's shared handle keeps the request alive for the raw pointers given to the
        // callbacks above.
        running_.emplace(easy, r);
        curl_->multi_add_handle(multi_, easy);
    }

    void complete(CURL* easy, CURLcode code)
    {
        auto it = running_.find(easy);
        if (it == running_.end()) return;
        WebRequest& r = *it->second;
        long status = 0;
        curl_->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        r.status_ = static_cast<int>(status);
        std::string error;
        // The cap comes first because an abort from onBody reaches here as a plain write error,
        // whose text would hide the reason.
        if (r.overCap_ || code == CURLE_FILESIZE_EXCEEDED)
            error = "the answer is over " + std::to_string(r.limits_.maxBodyBytes) + " bytes";
        else if (code != CURLE_OK)
            error = curl_->easy_strerror(code);
        else if (status < 200 || status > 299)
            error = "HTTP " + std::to_string(status);
        // Drops a partial body or an error page, so a failed request carries only its error and
        // status.
        if (!error.empty()) r.body_.clear();
        finish(r, std::move(error));
        curl_->multi_remove_handle(multi_, easy);
        curl_->easy_cleanup(easy);
        running_.erase(it);
    }

    // A request nobody holds any more is dropped with its transfer.
    void dropAbandoned()
    {
        for (auto it = running_.begin(); it != running_.end();) {
            // A count of 1 means only this map still holds the request, so no other thread can
            // copy the handle in the meantime.
            if (it->second.use_count() == 1) {
                curl_->multi_remove_handle(multi_, it->first);
                curl_->easy_cleanup(it->first);
                it = running_.erase(it);
            } else {
                ++it;
            }
        }
    }

    void run()
    {
        std::vector<std::shared_ptr<WebRequest>> batch;
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (stop_) return;
                batch.swap(incoming_);
            }
            for (const auto& r : batch) start(r);
            // Must come before dropAbandoned, as a handle left here would keep the count at 2. It
            // also leaves the list empty for the next swap, which would otherwise queue the same
            // requests again.
            batch.clear();
            dropAbandoned();
            int still = 0;
            curl_->multi_perform(multi_, &still);
            int queued = 0;
            while (CURLMsg* msg = curl_->multi_info_read(multi_, &queued))
                if (msg->msg == CURLMSG_DONE) complete(msg->easy_handle, msg->data.result);
            curl_->multi_poll(multi_, nullptr, 0, 100, nullptr);
        }
    }

    const CurlLibrary* curl_;  // open: get() is only reached once it is
    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    std::thread worker_;
    bool stop_ = false;
    std::vector<std::shared_ptr<WebRequest>> incoming_;
    std::unordered_map<CURL*, std::shared_ptr<WebRequest>> running_;  // worker thread only
};

std::shared_ptr<const WebRequest> WebService::get(const std::string& url, WebRequestLimits limits)
{
    auto r = std::make_shared<WebRequest>();
    r->url_ = url;
    r->limits_ = limits;
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        WebTransfers::finish(*r, "not an http or https address: " + url);
        return r;
    }
    // Checked before WebTransfers::get(), whose constructor calls through the table at once.
    if (!CurlLibrary::get()) {
        WebTransfers::finish(*r, CurlLibrary::error());
        return r;
    }
    WebTransfers::get().add(r);
    return r;
}
