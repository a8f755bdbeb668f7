-- The optional quick-order sequence. Databases without it are normal; the builder leaves it out on request.
CREATE TABLE KAVEN_SEQUENCE (
    NAME    VARCHAR(40) PRIMARY KEY,
    SEQ     INTEGER,
    UPDATED VARCHAR(20)
);
