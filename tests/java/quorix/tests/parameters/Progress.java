package quorix.tests.parameters;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.function.LongSupplier;

/** Polls a progress value from a thread of its own while the test's thread runs a transfer. */
final class Progress implements AutoCloseable {
    private final List<Long> samples = new ArrayList<>();
    private final AtomicBoolean running = new AtomicBoolean(true);
    private final Thread thread;

    Progress(LongSupplier poll) {
        thread = new Thread(() -> {
            while (running.get()) {
                long value = poll.getAsLong();
                synchronized (samples) {
                    samples.add(value);
                }
                try {
                    Thread.sleep(1);
                } catch (InterruptedException e) {
                    return;
                }
            }
        }, "progress-poller");
        thread.start();
    }

    /** Waits until a sample is above {@code value} (or five seconds have passed). */
    void awaitAbove(long value) throws InterruptedException {
        long end = System.nanoTime() + 5_000_000_000L;
        while (System.nanoTime() < end) {
            synchronized (samples) {
                if (!samples.isEmpty() && samples.get(samples.size() - 1) > value) return;
            }
            Thread.sleep(1);
        }
    }

    /** Stops polling and gives what was seen, in order. */
    List<Long> samples() throws InterruptedException {
        close();
        synchronized (samples) {
            return new ArrayList<>(samples);
        }
    }

    @Override
    public void close() throws InterruptedException {
        running.set(false);
        thread.join();
    }
}
